#pragma once
#include <memory>

namespace lumen {

class Scene;
struct LevelDataModel;

/// Binding step of a campaign level scene: picks the level and binds the scene's shared
/// objects (game mode, level model, one fresh LevelStates, the scene's SceneTransition).
class DemoInstaller {
public:
    /// A level to play when the scene is started on its own in a debug build.
    std::shared_ptr<LevelDataModel> testLevel;
    /// The level chosen by the last InstallBindings (null when there was none to play).
    std::shared_ptr<LevelDataModel> levelDataModel;

    /// Binds into `scene`'s container; call from the scene builder, before activation.
    /// Returns false (with an error logged) when no level can be chosen.
    bool InstallBindings(Scene& scene);
};

}  // namespace lumen
