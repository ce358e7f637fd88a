#pragma once

namespace lumen {

class Scene;

/// "Ending": the about page with the credits, back to the menu after a while.
void BuildEndingScene(Scene& scene);

}  // namespace lumen
