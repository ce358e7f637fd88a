#pragma once

namespace lumen {

class Scene;

/// "Splash": the first scene; starts the services and opens "Main" after 2.5 s.
void BuildSplashScene(Scene& scene);

}  // namespace lumen
