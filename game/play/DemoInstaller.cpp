/*
 * Chooses the level model for a scene and then fills the scene's container with it. The choice
 * comes first, so a refused index returns before anything is bound. A debug build with testLevel
 * set skips the campaign list and its range check.
 */
#include "game/play/DemoInstaller.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameGlobalState.h"
#include "game/core/Helper.h"
#include "game/core/LevelStates.h"
#include "game/core/SceneTransition.h"

namespace lumen {

bool DemoInstaller::InstallBindings(Scene& scene) {
    // Cleared first so that a refusal doesn't leave the previous call's level behind.
    levelDataModel.reset();
    if (testLevel && GameGlobalState::BuildType == GameBuildMode::DEBUG) {
        levelDataModel = testLevel;
        const int n = Helper::detectLevelIndex(testLevel);
        if (n <= 0) {
            Log::Warning("Cannot parse level index from level name: " + testLevel->name);
            // The test level is still bound and played; -1 only records that it has no usable
            // campaign number.
            GameGlobalState::PlayLevelIndex = -1;
        } else {
            GameGlobalState::PlayLevelIndex = n;
        }
    } else {
        const int index = GameGlobalState::PlayLevelIndex;
        if (index < 1 || index > GameGlobalState::LEVELS_COUNT()) {
            // Only a broken caller can get here; refuse rather than read past the list.
            Log::Error("No campaign level " + std::to_string(index) + " to play (the campaign has " +
                       std::to_string(GameGlobalState::LEVELS_COUNT()) + ")");
            return false;
        }
        // Level numbers start at 1 and the list at 0, so level 1 is levels[0].
        levelDataModel = GameGlobalState::levels[index - 1];
    }
    Container& c = scene.container();
    c.Bind<GameMode>(std::make_shared<GameMode>(GameMode::CAMPAIGN));
    c.Bind<LevelDataModel>(levelDataModel);
    c.Bind<LevelStates>(std::make_shared<LevelStates>());
    if (auto* transition = scene.FindObjectOfType<SceneTransition>(true)) c.BindRef<SceneTransition>(*transition);
    else Log::Warning("The level scene has no SceneTransition");
    return true;
}

}  // namespace lumen
