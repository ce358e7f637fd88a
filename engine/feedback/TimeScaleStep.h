#pragma once
// Changes the engine's time scale to `timeScale` (Change) or puts it back to 1 (Reset). With a
// duration it blends from the scale found at its start over that time, shaped by `ease`;
// otherwise the scale is set at once. A sequence that sets the scale to 0 should run on real
// time, or its own clock stops with the game's.
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/Easing.h"

namespace lumen {

class TimeScaleStep : public FeedbackStep {
public:
    enum class Mode { Change, Reset };

    Mode mode = Mode::Change;
    float timeScale = 1.0f;  ///< the scale Change mode sets; 0 or more
    Ease ease = Ease::Linear;

    /// The scale this step ends on.
    float TargetScale() const;

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;

private:
    float startScale_ = 1.0f;
};

}  // namespace lumen
