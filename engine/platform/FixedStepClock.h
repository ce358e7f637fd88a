#pragma once
// Turns real elapsed time into a whole number of fixed world steps. What does not fit in
// `maxSteps` steps is dropped, so a long stall (a breakpoint, a suspended tab) is skipped
// rather than replayed at high speed.
namespace lumen {

class FixedStepClock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0, int maxSteps = 4) : step_(step), maxSteps_(maxSteps) {}

    /// Adds `elapsedSeconds` of real time (negative counts as 0); returns the steps to run now.
    int Advance(double elapsedSeconds);
    /// Time carried over to the next frame, seconds (always below one step after Advance).
    double Carry() const { return accumulator_; }
    double Step() const { return step_; }
    /// Total real time dropped by stalls, seconds.
    double Dropped() const { return dropped_; }

private:
    double step_;
    int maxSteps_;
    double accumulator_ = 0;
    double dropped_ = 0;
};

}  // namespace lumen
