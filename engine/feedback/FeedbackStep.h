#pragma once
// One step of a FeedbackSequence. Subclass it for new kinds of steps; override only the hooks
// you need.
//
// Timing (seconds on the sequence's clock, all multiplied by the sequence's timeMultiplier):
// the step starts `initialDelay` after the sequence's latest hold point (the moment Play was
// called, or the end of the last holding step before it, see HoldsLaterSteps) and runs for
// Duration(). Start and duration are read once, when the sequence is played.
//
// Hooks while a sequence plays, for a step whose `active` flag was set at Play:
//   OnStart()        once, when its start time comes (instant steps do their work here);
//   OnUpdate(t)      every tick while it runs, t = normalised time 0..1; the last call is
//                    exactly 1, also for steps of zero duration;
//   OnStop()         if the sequence is stopped (or restarted) after OnStart and before the
//                    final OnUpdate(1);
//   OnReset()        when the sequence's ResetSteps() is called: put back what the step changed.
#include <string>

namespace lumen {

class Engine;
class FeedbackSequence;

class FeedbackStep {
public:
    FeedbackStep() = default;
    virtual ~FeedbackStep() = default;
    FeedbackStep(const FeedbackStep&) = delete;
    FeedbackStep& operator=(const FeedbackStep&) = delete;

    std::string label;
    bool active = true;
    float initialDelay = 0;  ///< seconds after the latest hold point
    float duration = 0;      ///< seconds; steps may report another value through Duration()

    /// Seconds the step runs for, before the sequence's time multiplier.
    virtual float Duration() const { return duration; }
    /// True for steps that hold every later step until they end (the pause step).
    virtual bool HoldsLaterSteps() const { return false; }

    virtual void OnStart() {}
    virtual void OnUpdate(float normalizedTime) {}
    virtual void OnStop() {}
    virtual void OnReset() {}

    /// The sequence this step belongs to (null until added to one).
    FeedbackSequence* owner() const { return owner_; }
    /// The owner's engine. Only valid once the step is in a sequence.
    Engine& engine() const;

private:
    friend class FeedbackSequence;
    enum class Phase { Idle, Waiting, Running, Done };
    FeedbackSequence* owner_ = nullptr;
    Phase phase_ = Phase::Idle;
    double start_ = 0, end_ = 0;
    bool removed_ = false;
};

}  // namespace lumen
