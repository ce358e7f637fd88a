#pragma once

namespace lumen {

class Scene;

/// The "Level" scene: one campaign level, whichever GameGlobalState::PlayLevelIndex names.
void BuildLevelScene(Scene& scene);

}  // namespace lumen
