/*
 * Blends the engine's time scale from the one saved at the start; no hook puts that one back.
 */
#include "engine/feedback/TimeScaleStep.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace lumen {

float TimeScaleStep::TargetScale() const { return mode == Mode::Reset ? 1.0f : std::max(0.0f, timeScale); }

void TimeScaleStep::OnStart() { startScale_ = engine().time().timeScale; }

void TimeScaleStep::OnUpdate(float t) {
    const float target = TargetScale();
    const float e = EvaluateEase(ease, t);
    // The clamp stops an ease below 0 from making the scale negative.
    engine().time().timeScale = e >= 1.0f ? target : std::max(0.0f, startScale_ + (target - startScale_) * e);
}

}  // namespace lumen
