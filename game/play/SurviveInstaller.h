#pragma once
#include <memory>
#include <vector>

namespace lumen {

class Scene;
struct LevelDataModel;
struct SurvivalLevels;

/// Binding step of the survival scene: shuffles the three pools, chains them easy → medium →
/// hard, and binds the chain, the game mode, the chain's first level, one fresh LevelStates
/// and the scene's SceneTransition.
class SurviveInstaller {
public:
    /// The pools to chain; when unset, the "SurvivalLevels" asset of the scene's resources.
    std::shared_ptr<SurvivalLevels> survivalLevels;
    /// The chain built by the last InstallBindings.
    std::shared_ptr<std::vector<std::shared_ptr<LevelDataModel>>> levels;

    /// Binds into `scene`'s container; call from the scene builder, before activation.
    /// Returns false (with an error logged) when the pools hold no level at all.
    bool InstallBindings(Scene& scene);
};

}  // namespace lumen
