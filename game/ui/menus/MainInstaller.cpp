/*
 * Finds the menu scene's SceneTransition and binds it by reference, so that MainManager::Inject
 * can resolve it; without one, nothing is bound.
 */
#include "game/ui/menus/MainInstaller.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "game/core/SceneTransition.h"

namespace lumen {

bool MainInstaller::InstallBindings(Scene& scene) {
    auto* transition = scene.FindObjectOfType<SceneTransition>(true);
    if (!transition) {
        Log::Warning("The menu scene has no SceneTransition");
        return false;
    }
    scene.container().BindRef<SceneTransition>(*transition);
    return true;
}

}  // namespace lumen
