#pragma once

namespace lumen {

class Scene;

/// "Achievements": every achievement with its progress.
void BuildAchievementsScene(Scene& scene);

}  // namespace lumen
