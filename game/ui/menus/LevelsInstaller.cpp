/*
 * Puts the level list's two dependencies into the scene container, from where
 * LevelsManager::Inject resolves them.
 */
#include "game/ui/menus/LevelsInstaller.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "game/core/SceneTransition.h"

namespace lumen {

bool LevelsInstaller::InstallBindings(Scene& scene) {
    bool ok = true;
    // The search runs only when no transition was assigned, so an assigned one wins.
    if (!sceneTransition) sceneTransition = scene.FindObjectOfType<SceneTransition>(true);
    if (sceneTransition) {
        scene.container().BindRef<SceneTransition>(*sceneTransition);
    } else {
        Log::Warning("The level list scene has no SceneTransition");
        ok = false;
    }
    // Checked apart from the transition, so one missing binding does not hold back the other.
    if (itemPrefab) {
        scene.container().BindId<Prefab>(ITEM_PREFAB_ID, std::make_shared<Prefab>(itemPrefab));
    } else {
        Log::Warning("The level list has no item template");
        ok = false;
    }
    return ok;
}

}  // namespace lumen
