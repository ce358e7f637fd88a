#include "game/ui/menus/SettingsInstaller.h"

#include "game/ui/menus/MainInstaller.h"

namespace lumen {

// The settings screen needs exactly what every plain menu screen needs.
bool SettingsInstaller::InstallBindings(Scene& scene) { return MainInstaller::InstallBindings(scene); }

}  // namespace lumen
