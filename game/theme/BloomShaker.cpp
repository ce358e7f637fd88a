/*
 * Runs bloom shakes from events. The listener set in Awake stores the event's settings and the
 * bloom values found at that moment, then starts the timeline; Update writes new values each frame
 * until the timeline reaches 1. A restore event puts the captured values back, while a stop event
 * leaves the bloom where the shake had brought it.
 */
#include "game/theme/BloomShaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/PostProcessing.h"

namespace lumen {

void BloomShaker::Awake() {
    postProcessing = GetComponent<PostProcessing>();
    Listen<BloomShakeEvent>([this](const BloomShakeEvent& e) {
        if (e.restore) {
            Restore();
            timeline_.Stop();
            return;
        }
        if (e.stop) {
            timeline_.Stop();
            return;
        }
        settings = e;
        if (PostProcessing* post = postProcessing) {
            initialAmount = post->bloomAmount;
            initialThreshold = post->bloomThreshold;
        }
        timeline_.Start();
    });
}

void BloomShaker::Restore() {
    if (!postProcessing) return;
    postProcessing->bloomAmount = initialAmount;
    postProcessing->bloomThreshold = initialThreshold;
}

void BloomShaker::Update() {
    if (!timeline_.Running() || !postProcessing) return;
    const float t = timeline_.Advance(time().unscaledDeltaTime, settings.duration);
    // Curve value 0 gives `zero` and 1 gives `one`, without clamping: 0.25 between 2 and 6 gives
    // 3.
    const auto remap = [](float v, float zero, float one) { return zero + (one - zero) * v; };
    const float amount = remap(settings.intensity.Evaluate(t), settings.remapIntensityZero, settings.remapIntensityOne);
    const float threshold =
        remap(settings.threshold.Evaluate(t), settings.remapThresholdZero, settings.remapThresholdOne);
    // Relative values add to the captured start, not to the current value, so frames do not pile
    // up: 0.2 captured plus 0.5 gives 0.7.
    postProcessing->bloomAmount = settings.relativeValues ? initialAmount + amount : amount;
    postProcessing->bloomThreshold = settings.relativeValues ? initialThreshold + threshold : threshold;
    if (t < 1) return;
    timeline_.Stop();
    if (settings.resetTargetValuesAfterShake) Restore();
}

}  // namespace lumen
