/*
 * Recolours the overlay on each update and leaves the last colour in place until a reset.
 */
#include "engine/feedback/ScreenFadeStep.h"

#include "engine/render/ScreenFadeOverlay.h"

namespace lumen {

ScreenFadeOverlay* ScreenFadeStep::Overlay() {
    // An unset target is filled in on first use and kept, which needs the step to be in a
    // sequence.
    if (!target) target = ScreenFadeOverlay::For(engine()).SelfRef<ScreenFadeOverlay>();
    return target.Get();
}

void ScreenFadeStep::OnStart() {
    if (ScreenFadeOverlay* o = Overlay()) initial_ = o->color;
}

void ScreenFadeStep::OnUpdate(float t) {
    if (ScreenFadeOverlay* o = Overlay()) o->color = color.WithAlpha(Clamp01(Lerp(from, to, curve.Evaluate(t))));
}

void ScreenFadeStep::OnReset() {
    if (ScreenFadeOverlay* o = target.Get(); o && initial_) o->color = *initial_;
}

}  // namespace lumen
