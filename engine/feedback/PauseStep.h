#pragma once
// Holds every later step of the sequence until it ends: later steps' initial delays count
// from the end of the pause (its own initial delay plus its duration, after the previous hold
// point). Does nothing else.
#include "engine/feedback/FeedbackStep.h"

namespace lumen {

class PauseStep : public FeedbackStep {
public:
    PauseStep() = default;
    explicit PauseStep(float seconds) { duration = seconds; }
    bool HoldsLaterSteps() const override { return true; }
};

}  // namespace lumen
