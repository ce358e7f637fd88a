/*
 * Ties the game's templates and scenes to the names they are looked up by. Templates go into
 * Resources group by group, while scene builders are handed to the SceneManager as functions and
 * are not called here. KnownTemplatePaths reads back what Resources holds, so it must run after
 * RegisterTemplates for its result to include these templates.
 */
#include "content/ContentRegistry.h"

#include "content/prefabs/AchievementPrefabs.h"
#include "content/prefabs/ArenaPrefabs.h"
#include "content/prefabs/AudioPrefabs.h"
#include "content/prefabs/DialogPrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "content/prefabs/InGameUiPrefabs.h"
#include "content/prefabs/ObjectivePrefabs.h"
#include "content/prefabs/PlayerLightPrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/prefabs/PowerupPrefabs.h"
#include "content/prefabs/SkinPrefabs.h"
#include "content/prefabs/SurvivalUiPrefabs.h"
#include "content/scenes/AchievementsScene.h"
#include "content/scenes/EndingScene.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/LevelsScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/PlayersScene.h"
#include "content/scenes/SettingsScene.h"
#include "content/scenes/ShowcaseScene.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/SurvivalScene.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace lumen {

void RegisterTemplates(Resources& resources) {
    RegisterAudioPrefabs(resources);
    RegisterEnemyPrefabs(resources);
    RegisterPlayerPrefabs(resources);
    RegisterPlayerLightPrefabs(resources);
    RegisterSkinPrefabs(resources);
    RegisterBackgroundEffectPrefabs(resources);
    RegisterDialogPrefabs(resources);
    RegisterAchievementPrefabs(resources);
    RegisterInGameUiPrefabs(resources);
    RegisterPowerupPrefabs(resources);
    RegisterObjectivePrefabs(resources);
    RegisterSurvivalUiPrefabs(resources);
}

// The strings are lookup keys: SurvivalBench loads its scene as "Survival", so renaming one here
// means changing its callers too.
void RegisterScenes(SceneManager& scenes) {
    scenes.Register("Level", BuildLevelScene);
    scenes.Register("Survival", BuildSurvivalScene);
    scenes.Register("Showcase", BuildShowcaseScene);
    scenes.Register("Splash", BuildSplashScene);
    scenes.Register("Main", BuildMainScene);
    scenes.Register("Levels", BuildLevelsScene);
    scenes.Register("Players", BuildPlayersScene);
    scenes.Register("Settings", BuildSettingsScene);
    scenes.Register("Ending", BuildEndingScene);
    scenes.Register("Achievements", BuildAchievementsScene);
}

std::set<std::string> KnownTemplatePaths(const Resources& resources) {
    // Kept in a local so that begin and end come from the same container. The returned set is a
    // sorted copy without duplicates, and templates registered later do not appear in it.
    auto paths = resources.PrefabPaths();
    return {paths.begin(), paths.end()};
}

}  // namespace lumen
