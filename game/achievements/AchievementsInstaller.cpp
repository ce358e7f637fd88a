/*
 * Adds the row template, under a string id, to what MainInstaller binds; a failure in either step
 * makes the result false but does not stop the other.
 */
#include "game/achievements/AchievementsInstaller.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "game/ui/menus/MainInstaller.h"

namespace lumen {

bool AchievementsInstaller::InstallBindings(Scene& scene) {
    bool ok = MainInstaller::InstallBindings(scene);
    if (itemPrefab) {
        scene.container().BindId<Prefab>(ITEM_PREFAB_ID, std::make_shared<Prefab>(itemPrefab));
    } else {
        Log::Warning("The achievements screen has no row template");
        ok = false;
    }
    return ok;
}

}  // namespace lumen
