#pragma once
// The real-time progress of one post-processing shake, shared by the bloom and blur shakers.
#include <algorithm>
#include <optional>

namespace lumen {

class ShakeTimeline {
public:
    void Start() { elapsed_ = 0.0f; }
    void Stop() { elapsed_.reset(); }
    bool Running() const { return elapsed_.has_value(); }

    /// Moves a running shake on by `dt` and returns its progress, 0..1; a shake without a
    /// duration is over at once.
    float Advance(float dt, float duration) {
        *elapsed_ += dt;
        return duration > 0 ? std::min(1.0f, *elapsed_ / duration) : 1.0f;
    }

private:
    std::optional<float> elapsed_;
};

}  // namespace lumen
