#pragma once

namespace lumen {

class GameObject;
class Scene;

/// The save-failure notice (SaveFailedNotice) on a canvas of its own above every screen;
/// built once into the persistent scene at start.
GameObject& BuildSaveFailedNotice(Scene& scene);

}  // namespace lumen
