/*
 * Fills a PlaySceneRoles with the survival installer, controller and HUD, then hands it to
 * BuildPlayScene.
 */
#include "content/scenes/SurvivalScene.h"

#include "content/prefabs/SurvivalUiPrefabs.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/GameObject.h"
#include "game/play/SurviveInstaller.h"
#include "game/play/SurviveManager.h"

namespace lumen {

void BuildSurvivalScene(Scene& scene) {
    PlaySceneRoles roles;
    // Gives null when binding fails. After a successful install `levels` must hold at least one
    // entry, because front() needs one.
    roles.install = [](Scene& s) -> std::shared_ptr<LevelDataModel> {
        SurviveInstaller installer;
        if (!installer.InstallBindings(s)) return nullptr;
        return installer.levels->front();
    };
    roles.addController = [](GameObject& manager) { manager.AddComponent<SurviveManager>(); };
    roles.buildHud = BuildSurvivalHud;
    BuildPlayScene(scene, roles);
}

}  // namespace lumen
