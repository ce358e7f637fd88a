/*
 * Drives the overlay's colour through a curve and puts back the colour saved in OnStart; the final
 * update, a stop and a reset all go through Restore.
 */
#include "engine/feedback/FlashStep.h"

#include "engine/render/ScreenFadeOverlay.h"

namespace lumen {

FlashStep::FlashStep() : curve(AnimationCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}})) { duration = 0.2f; }

ScreenFadeOverlay* FlashStep::Overlay() {
    if (!target) target = ScreenFadeOverlay::For(engine()).SelfRef<ScreenFadeOverlay>();
    return target.Get();
}

void FlashStep::OnStart() {
    if (ScreenFadeOverlay* o = Overlay()) initial_ = o->color;
}

void FlashStep::OnUpdate(float t) {
    ScreenFadeOverlay* o = Overlay();
    if (!o) return;
    // The last call restores instead of reading the curve, so a zero-duration flash shows nothing.
    if (t >= 1) {
        Restore();
        return;
    }
    o->color = color.WithAlpha(Clamp01(peakAlpha * curve.Evaluate(t)));
}

void FlashStep::Restore() {
    if (ScreenFadeOverlay* o = target.Get(); o && initial_) o->color = *initial_;
}

void FlashStep::OnStop() { Restore(); }
void FlashStep::OnReset() { Restore(); }

}  // namespace lumen
