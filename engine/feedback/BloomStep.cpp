/*
 * Drives two values of a PostProcessing from two curves and remembers what it found in them.
 * OnStart finds the target and saves its values, OnUpdate writes from that base, and Restore puts
 * them back; without a target or saved values, both leave everything alone.
 */
#include "engine/feedback/BloomStep.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/PostProcessingStack.h"

namespace lumen {

namespace {
AnimationCurve UpAndDown() { return AnimationCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}}); }
}  // namespace

BloomStep::BloomStep() : ShakeIntensity(UpAndDown()), ShakeThreshold(UpAndDown()) {}

// Looks for the main camera only while `target` is unset or gone, then stores the find there, so
// later ticks and Restore act on the same object.
PostProcessing* BloomStep::Target() {
    if (!target)
        if (Camera* cam = PostProcessingStack::MainCameraOf(engine()))
            if (auto* pp = cam->gameObject().GetComponent<PostProcessing>()) target = pp->SelfRef<PostProcessing>();
    return target.Get();
}

void BloomStep::OnStart() {
    if (PostProcessing* pp = Target()) initial_ = Found{pp->bloomAmount, pp->bloomThreshold};
}

void BloomStep::OnUpdate(float t) {
    PostProcessing* pp = target.Get();
    if (!pp || !initial_) return;
    // The saved values go back directly, so the end is exact even if a curve doesn't finish at 0.
    if (t >= 1 && ResetTargetValuesAfterShake) {
        Restore();
        return;
    }
    // With the default curve and remap, a starting amount of 0.5 peaks at 0.5 + 1 = 1.5 halfway
    // through.
    float amount = Lerp(RemapIntensityZero, RemapIntensityOne, ShakeIntensity.Evaluate(t));
    float threshold = Lerp(RemapThresholdZero, RemapThresholdOne, ShakeThreshold.Evaluate(t));
    if (RelativeValues) {
        amount += initial_->amount;
        threshold += initial_->threshold;
    }
    pp->bloomAmount = std::max(amount, 0.0f);
    pp->bloomThreshold = std::clamp(threshold, 0.0f, 1.0f);
}

void BloomStep::Restore() {
    if (PostProcessing* pp = target.Get(); pp && initial_) {
        pp->bloomAmount = initial_->amount;
        pp->bloomThreshold = initial_->threshold;
    }
}

void BloomStep::OnStop() {
    if (ResetTargetValuesAfterShake) Restore();
}

void BloomStep::OnReset() { Restore(); }

}  // namespace lumen
