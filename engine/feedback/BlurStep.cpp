/*
 * Moves one blur value along a curve, relative to the amount OnStart saved or on its own. OnUpdate
 * does nothing until that amount exists, and the same saved value serves the last tick, a stop and
 * a reset.
 */
#include "engine/feedback/BlurStep.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/PostProcessingStack.h"

namespace lumen {

BlurStep::BlurStep() : ShakeBlur(AnimationCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}})) {}

// Keeps the main camera's component in `target` once found, so the steps after OnStart needn't
// search again.
PostProcessing* BlurStep::Target() {
    if (!target)
        if (Camera* cam = PostProcessingStack::MainCameraOf(engine()))
            if (auto* pp = cam->gameObject().GetComponent<PostProcessing>()) target = pp->SelfRef<PostProcessing>();
    return target.Get();
}

void BlurStep::OnStart() {
    if (PostProcessing* pp = Target()) initial_ = pp->blurAmount;
}

void BlurStep::OnUpdate(float t) {
    PostProcessing* pp = target.Get();
    if (!pp || !initial_) return;
    if (t >= 1 && ResetTargetValuesAfterShake) {
        Restore();
        return;
    }
    float amount = Lerp(RemapBlurZero, RemapBlurOne, ShakeBlur.Evaluate(t));
    if (RelativeValues) amount += *initial_;
    // A curve or remap that dips below zero is held at 0.
    pp->blurAmount = std::max(amount, 0.0f);
}

void BlurStep::Restore() {
    if (PostProcessing* pp = target.Get(); pp && initial_) pp->blurAmount = *initial_;
}

void BlurStep::OnStop() {
    if (ResetTargetValuesAfterShake) Restore();
}

void BlurStep::OnReset() { Restore(); }

}  // namespace lumen
