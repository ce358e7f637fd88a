#pragma once

namespace lumen {

class Scene;

/// Binds the settings screen's SceneTransition for SettingsManager; call before it starts.
class SettingsInstaller {
public:
    /// False (and a warning) when the scene has no SceneTransition.
    static bool InstallBindings(Scene& scene);
};

}  // namespace lumen
