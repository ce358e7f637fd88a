#pragma once

namespace lumen {

class Scene;

/// "Main": the main menu.
void BuildMainScene(Scene& scene);

}  // namespace lumen
