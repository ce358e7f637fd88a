/*
 * Moves a gain towards a target one frame at a time: FadeTo fixes both ends, Next computes each
 * value between them, and Skip reaches the same value in one jump.
 */
#include "engine/audio/AudioRamp.h"

#include <algorithm>

namespace lumen {

void AudioRamp::Set(float value) {
    from_ = to_ = value_ = std::max(0.0f, value);
    duration_ = elapsed_ = 0;
}

void AudioRamp::FadeTo(float target, int64_t frames, Ease ease) {
    if (frames <= 0) {
        Set(target);
        return;
    }
    from_ = value_;
    to_ = std::max(0.0f, target);
    duration_ = frames;
    elapsed_ = 0;
    ease_ = ease;
}

void AudioRamp::Skip(int64_t frames) {
    if (frames <= 0 || elapsed_ >= duration_) return;
    // Stops one frame short because Next() adds the last one: at frame 3 of 10, skipping 4 sets 6
    // and lands on 7.
    elapsed_ = std::min(duration_ - 1, elapsed_ + frames - 1);
    Next();  // the last frame computes the value exactly as rendering would
}

float AudioRamp::Next() {
    if (elapsed_ >= duration_) return value_;
    ++elapsed_;
    if (elapsed_ == duration_) {
        value_ = to_;
    } else {
        float t = static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(duration_));
        value_ = std::max(0.0f, from_ + (to_ - from_) * EvaluateEase(ease_, t));
    }
    return value_;
}

}  // namespace lumen
