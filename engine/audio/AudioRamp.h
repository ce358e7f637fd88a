#pragma once
// A gain that moves to a target over a number of frames along an easing curve. Advanced one
// frame per Next(), so it follows mixer time exactly. Never goes below 0 (elastic curves
// overshoot below their start).
#include <cstdint>

#include "engine/timing/Easing.h"

namespace lumen {

class AudioRamp {
public:
    explicit AudioRamp(float value = 1.0f) : from_(value), to_(value), value_(value) {}

    /// Jumps to `value`, cancelling any fade.
    void Set(float value);
    /// Moves from the current value to `target` over `frames` frames; 0 frames jumps.
    void FadeTo(float target, int64_t frames, Ease ease);
    /// The gain of the current frame, then one frame on.
    float Next();
    /// Moves `frames` frames on without producing gains.
    void Skip(int64_t frames);
    /// Frames until the fade is over (0 when none runs).
    int64_t Remaining() const { return duration_ - elapsed_; }
    /// The current gain (what the next Next() would return for a finished fade).
    float Value() const { return value_; }
    float Target() const { return to_; }
    bool Active() const { return elapsed_ < duration_; }

private:
    float from_, to_, value_;
    int64_t duration_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::Linear;
};

}  // namespace lumen
