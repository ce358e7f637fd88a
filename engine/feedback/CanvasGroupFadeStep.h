#pragma once
// Fades a canvas group's alpha from `from` to `to` along `curve` over the step's duration;
// with `fromCurrent` it starts from the alpha found at the start instead. ResetSteps puts
// that alpha back.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class CanvasGroup;

class CanvasGroupFadeStep : public FeedbackStep {
public:
    Ref<CanvasGroup> target;
    float from = 0;
    float to = 1;
    bool fromCurrent = false;
    AnimationCurve curve;  ///< linear 0→1 unless set

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnReset() override;

private:
    std::optional<float> initial_;
};

}  // namespace lumen
