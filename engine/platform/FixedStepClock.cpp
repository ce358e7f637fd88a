#include "engine/platform/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace lumen {

int FixedStepClock::Advance(double elapsedSeconds) {
    if (!(elapsedSeconds > 0)) elapsedSeconds = 0;  // also catches NaN
    accumulator_ += elapsedSeconds;
    // A tiny epsilon so 1/60 s measured as 0.016666 still gives its step.
    double n = std::floor(accumulator_ / step_ + 1e-6);
    int steps = static_cast<int>(n);
    if (steps > maxSteps_) {
        dropped_ += accumulator_ - maxSteps_ * step_;
        accumulator_ = 0;
        return maxSteps_;
    }
    accumulator_ = std::max(0.0, accumulator_ - steps * step_);
    return steps;
}

}  // namespace lumen
