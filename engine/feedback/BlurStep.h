#pragma once
// Animates the blur amount of a camera's PostProcessing over ShakeDuration seconds: ShakeBlur
// read at the step's progress, remapped between RemapBlurZero (level 0) and RemapBlurOne
// (level 1), added to the amount found at the start with RelativeValues. With
// ResetTargetValuesAfterShake that amount is written back when the step ends or is stopped;
// ResetSteps writes it back too. Without a target the main camera's PostProcessing is used.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class PostProcessing;

class BlurStep : public FeedbackStep {
public:
    BlurStep();

    Ref<PostProcessing> target;
    float ShakeDuration = 2;
    bool RelativeValues = true;
    bool ResetTargetValuesAfterShake = true;
    AnimationCurve ShakeBlur;  ///< 0 at 0, 1 at 0.5, 0 at 1
    float RemapBlurZero = 0;
    float RemapBlurOne = 1;

    float Duration() const override { return ShakeDuration; }
    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnStop() override;
    void OnReset() override;

private:
    PostProcessing* Target();
    void Restore();
    std::optional<float> initial_;
};

}  // namespace lumen
