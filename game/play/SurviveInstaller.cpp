/*
 * Builds the level order of a survival run and fills the scene's container with what the run's
 * components resolve. Without a playable level it stops before any binding is made, so the caller
 * must check the result.
 */
#include "game/play/SurviveInstaller.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/services/Analytics.h"
#include "game/core/GameEnums.h"
#include "game/core/LevelStates.h"
#include "game/core/ListExtensions.h"
#include "game/core/SceneTransition.h"
#include "game/core/SurvivalLevels.h"

namespace lumen {

bool SurviveInstaller::InstallBindings(Scene& scene) {
    if (!survivalLevels) survivalLevels = scene.engine().resources().GetAsset<SurvivalLevels>("SurvivalLevels");
    levels = std::make_shared<std::vector<std::shared_ptr<LevelDataModel>>>();
    if (survivalLevels) {
        for (auto* pool : {&survivalLevels->easy, &survivalLevels->medium, &survivalLevels->hard}) {
            // Shuffles the pool inside the asset itself, so the asset keeps the new order. Each
            // pool is shuffled separately, which keeps the easy levels first.
            ListExtensions::Shuffle(*pool);
            for (const auto& level : *pool)
                if (level) levels->push_back(level);
        }
    }
    if (levels->empty()) {
        Log::Error("The survival pools hold no level to play");
        return false;
    }
    Container& c = scene.container();
    if (auto* analytics = c.Resolve<Analytics>()) analytics->LogLevelStart("Survival");
    c.Bind(levels);
    c.Bind<GameMode>(std::make_shared<GameMode>(GameMode::SURVIVAL));
    // Components that resolve a single LevelDataModel thus start on index 0 of the chain; front()
    // relies on the empty check above.
    c.Bind<LevelDataModel>(levels->front());
    c.Bind<LevelStates>(std::make_shared<LevelStates>());
    if (auto* transition = scene.FindObjectOfType<SceneTransition>(true)) c.BindRef<SceneTransition>(*transition);
    else Log::Warning("The survival scene has no SceneTransition");
    return true;
}

}  // namespace lumen
