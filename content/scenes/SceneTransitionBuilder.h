#pragma once

namespace lumen {

class GameObject;
class Scene;

/// Adds "SceneTransition" with its overlay canvas and the three authored sequences: a fade
/// that covers the screen, one that reveals it (played when the scene starts) and a flash.
GameObject& BuildSceneTransition(Scene& scene);

}  // namespace lumen
