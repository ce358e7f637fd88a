#include "game/theme/BloomShaker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/PostProcessing.h"

namespace lumen {

void BloomShaker::Awake() {
    postProcessing = GetComponent<PostProcessing>();
    Listen<BloomShakeEvent>([this](const BloomShakeEvent& e) {
        if (e.restore) {
            Restore();
            elapsed_.reset();
            return;
        }
        if (e.stop) {
            elapsed_.reset();
            return;
        }
        settings = e;
        if (PostProcessing* post = postProcessing) {
            initialAmount = post->bloomAmount;
            initialThreshold = post->bloomThreshold;
        }
        elapsed_ = 0.0f;
    });
}

void BloomShaker::Restore() {
    if (!postProcessing) return;
    postProcessing->bloomAmount = initialAmount;
    postProcessing->bloomThreshold = initialThreshold;
}

void BloomShaker::Update() {
    if (!elapsed_ || !postProcessing) return;
    *elapsed_ += time().unscaledDeltaTime;
    const float t = settings.duration > 0 ? std::min(1.0f, *elapsed_ / settings.duration) : 1.0f;
    const auto remap = [](float v, float zero, float one) { return zero + (one - zero) * v; };
    const float amount = remap(settings.intensity.Evaluate(t), settings.remapIntensityZero, settings.remapIntensityOne);
    const float threshold =
        remap(settings.threshold.Evaluate(t), settings.remapThresholdZero, settings.remapThresholdOne);
    postProcessing->bloomAmount = settings.relativeValues ? initialAmount + amount : amount;
    postProcessing->bloomThreshold = settings.relativeValues ? initialThreshold + threshold : threshold;
    if (t < 1) return;
    elapsed_.reset();
    if (settings.resetTargetValuesAfterShake) Restore();
}

}  // namespace lumen
