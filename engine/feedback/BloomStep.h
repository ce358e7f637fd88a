#pragma once
// Animates the bloom of a camera's PostProcessing over ShakeDuration seconds: each tick the
// bloom amount is ShakeIntensity read at the step's progress, remapped so curve level 0 gives
// RemapIntensityZero and 1 gives RemapIntensityOne (the threshold likewise from
// ShakeThreshold); with RelativeValues both are added to the values found when the step
// started. With ResetTargetValuesAfterShake those values are written back when the step ends
// or is stopped; ResetSteps writes them back too. Without a target the main camera's
// PostProcessing is used.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class PostProcessing;

class BloomStep : public FeedbackStep {
public:
    BloomStep();

    Ref<PostProcessing> target;
    float ShakeDuration = 0.2f;
    bool ResetTargetValuesAfterShake = true;
    bool RelativeValues = true;
    AnimationCurve ShakeIntensity;  ///< 0 at 0, 1 at 0.5, 0 at 1
    float RemapIntensityZero = 0;
    float RemapIntensityOne = 1;
    AnimationCurve ShakeThreshold;  ///< 0 at 0, 1 at 0.5, 0 at 1
    float RemapThresholdZero = 0;
    float RemapThresholdOne = 0;

    float Duration() const override { return ShakeDuration; }
    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnStop() override;
    void OnReset() override;

private:
    PostProcessing* Target();
    void Restore();
    struct Found {
        float amount, threshold;
    };
    std::optional<Found> initial_;
};

}  // namespace lumen
