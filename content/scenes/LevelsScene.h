#pragma once

namespace lumen {

class Scene;

/// "Levels": the campaign's level list.
void BuildLevelsScene(Scene& scene);

}  // namespace lumen
