#pragma once
// Animates the target's local position from `from` (curve level 0) to `to` (curve level 1)
// along `curve` over the step's duration. With `relative` the value is an offset from the position found at the start.
// ResetSteps puts back the value found at the start.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class PositionStep : public FeedbackStep {
public:
    Ref<GameObject> target;
    Vec2 from{};
    Vec2 to{};
    AnimationCurve curve;  ///< linear 0→1 unless set
    bool relative = false;

    /// The value at normalised time `t` before `relative` is applied.
    Vec2 ValueAt(float t) const;

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnReset() override;

private:
    std::optional<Vec2> initial_;
};

}  // namespace lumen
