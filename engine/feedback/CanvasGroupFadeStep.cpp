/*
 * Writes a clamped alpha each tick from a start value chosen per tick. OnStart saves the alpha
 * even without `fromCurrent`, because OnReset needs it.
 */
#include "engine/feedback/CanvasGroupFadeStep.h"

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace lumen {

void CanvasGroupFadeStep::OnStart() {
    if (CanvasGroup* g = target.Get()) initial_ = g->alpha;
}

void CanvasGroupFadeStep::OnUpdate(float t) {
    CanvasGroup* g = target.Get();
    if (!g) return;
    const float start = fromCurrent && initial_ ? *initial_ : from;
    g->alpha = Clamp01(Lerp(start, to, curve.Evaluate(t)));
}

void CanvasGroupFadeStep::OnReset() {
    if (CanvasGroup* g = target.Get(); g && initial_) g->alpha = *initial_;
}

}  // namespace lumen
