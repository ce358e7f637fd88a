#include "game/arena/ArenaPulseStep.h"

#include "engine/core/Transform.h"

namespace lumen {

AnimationCurve ArenaPulseStep::PulseCurve(float peakAt) {
    return AnimationCurve::FromKeys({{0, 0}, {peakAt, 1}, {1, 0}}, AnimationCurve::Interpolation::Smooth);
}

void ArenaPulseStep::OnStart() {
    // A pulse restarted before it ended measures from its rest scale, not a swollen one.
    if (target && !started_) startScale_ = target->localScale;
    started_ = true;
}

void ArenaPulseStep::OnUpdate(float normalizedTime) {
    if (!target) return;
    target->localScale = startScale_ * Lerp(1.0f, peak, curve.Evaluate(normalizedTime));
    if (normalizedTime >= 1.0f) started_ = false;
}

void ArenaPulseStep::OnStop() {
    if (target && started_) target->localScale = startScale_ * Lerp(1.0f, peak, curve.Evaluate(1.0f));
    started_ = false;
}

}  // namespace lumen
