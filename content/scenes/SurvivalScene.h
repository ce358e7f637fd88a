#pragma once

namespace lumen {

class Scene;

/// The "Survival" scene: one endless run through the shuffled survival pools.
void BuildSurvivalScene(Scene& scene);

}  // namespace lumen
