#pragma once
// Feedback step that scales a transform relative to the scale it has when the step starts:
// scale = start × lerp(1, `peak`, curve(t)). A curve that rises and falls back gives a pulse;
// a rising one grows (peak > 1) or shrinks (peak < 1) for good. The spawner sets the duration
// of its fire sequence's pulses to its shot interval.
#include "engine/core/Math.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/timing/AnimationCurve.h"

namespace lumen {

class Transform;

class ArenaPulseStep : public FeedbackStep {
public:
    Transform* target = nullptr;
    float peak = 1.3f;
    AnimationCurve curve;  ///< linear 0→1 unless set

    /// A curve that rises to 1 at `peakAt` (0..1) and falls back to 0 at the end.
    static AnimationCurve PulseCurve(float peakAt = 0.25f);

    void OnStart() override;
    void OnUpdate(float normalizedTime) override;
    void OnStop() override;

private:
    Vec2 startScale_{1, 1};
    bool started_ = false;
};

}  // namespace lumen
