#pragma once
// Animates the target's local rotation in degrees from `from` (curve level 0) to `to` (curve level 1)
// along `curve` over the step's duration. With `relative` the value adds to the rotation found at the start.
// ResetSteps puts back the value found at the start.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class RotationStep : public FeedbackStep {
public:
    Ref<GameObject> target;
    float from = 0;
    float to = 0;
    AnimationCurve curve;  ///< linear 0→1 unless set
    bool relative = false;

    /// The value at normalised time `t` before `relative` is applied.
    float ValueAt(float t) const;

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnReset() override;

private:
    std::optional<float> initial_;
};

}  // namespace lumen
