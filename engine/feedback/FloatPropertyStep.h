#pragma once
// Animates one float over the step's duration: the value is `curve` read at the step's
// normalised time and remapped so curve level 0 gives `remapZero` and level 1 gives
// `remapOne`. Written through `setter`. With a `getter`, the value found at the start is
// written back by the sequence's ResetSteps().
#include <functional>
#include <optional>

#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class FloatPropertyStep : public FeedbackStep {
public:
    std::function<void(float)> setter;
    std::function<float()> getter;  ///< optional
    AnimationCurve curve;           ///< linear 0→1 unless set
    float remapZero = 0.0f;         ///< the value at curve level zero
    float remapOne = 1.0f;          ///< the value at curve level one

    /// The value written at normalised time `t`.
    float ValueAt(float t) const;

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnReset() override;

private:
    std::optional<float> initial_;
};

}  // namespace lumen
