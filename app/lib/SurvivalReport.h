#pragma once
#include <cstdint>
#include <string>

namespace lumen {

class Scene;

/// The one-line result of an automated survival run in `scene`:
///   result: Survival time=<s> levels=<n> laps=<n> speed=<factor> record_before=<s>
///           record_after=<s> popup="<end screen title>"
/// `recordBefore` is the best time in milliseconds when the run began.
std::string SurvivalResultLine(Scene* scene, int64_t recordBefore);

}  // namespace lumen
