#pragma once

namespace lumen {

class Scene;

/// Binds the scene's SceneTransition for the menu components; call before they start.
class MainInstaller {
public:
    /// False (and a warning) when the scene has no SceneTransition.
    static bool InstallBindings(Scene& scene);
};

}  // namespace lumen
