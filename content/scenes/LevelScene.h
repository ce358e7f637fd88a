#pragma once
#include <functional>
#include <memory>

namespace lumen {

class GameObject;
class Scene;
struct LevelDataModel;

/// What a play scene brings of its own to the set-up every play scene shares (camera, arena,
/// border, game manager with time control, wave timeline, player spawner, controls, dialogs
/// and the authored start sequence).
struct PlaySceneRoles {
    /// Binds the scene's shared objects; returns the level to build from (null: build nothing).
    std::function<std::shared_ptr<LevelDataModel>(Scene&)> install;
    /// Adds the scene's run controller to "GO_GameManager".
    std::function<void(GameObject& manager)> addController;
    /// Adds the scene's HUD canvas.
    GameObject& (*buildHud)(Scene&) = nullptr;
    /// The campaign level's number (the first one teaches steering); 0 in a survival run.
    int levelNumber = 0;
};

/// Builds a play scene around `roles`.
void BuildPlayScene(Scene& scene, const PlaySceneRoles& roles);

/// The "Level" scene: one campaign level, whichever GameGlobalState::PlayLevelIndex names.
void BuildLevelScene(Scene& scene);

}  // namespace lumen
