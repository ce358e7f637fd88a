/*
 * Adds the skin screen's two bindings to MainInstaller's. The container gets copies, so changing
 * itemPrefab or listItemName after InstallBindings does not reach what SkinsManager resolves.
 */
#include "game/ui/menus/SkinsInstaller.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "game/ui/menus/MainInstaller.h"

namespace lumen {

bool SkinsInstaller::InstallBindings(Scene& scene) {
    bool ok = MainInstaller::InstallBindings(scene);
    if (itemPrefab) {
        scene.container().BindId<Prefab>(ITEM_PREFAB_ID, std::make_shared<Prefab>(itemPrefab));
    } else {
        Log::Warning("The skin screen has no card template");
        ok = false;
    }
    scene.container().BindId<std::string>(LIST_VIEW_ID, std::make_shared<std::string>(listItemName));
    return ok;
}

}  // namespace lumen
