/*
 * Moves one tween from waiting to running to finished. Tick adds time, calls Begin once the delay
 * has passed, then either writes an eased value or hands over to Complete. Kill and Complete set
 * finished before running their callbacks, so a tween ends once even if a callback calls them
 * again.
 */
#include "engine/timing/TweenState.h"

#include <cmath>

namespace lumen {

void Tween::State::Begin() {
    started = true;
    if (capture) capture();
    if (onStart) onStart();
}

float Tween::State::FinalProgress() const {
    if (loopType != LoopType::Yoyo) return 1.0f;
    long count = loops;
    // An endless yoyo ends at the far side of the leg it is on: 2.5 durations in gives count 3,
    // odd, so progress 1.
    if (loops < 0) count = duration > 0 ? static_cast<long>(std::floor((elapsed - delay) / duration)) + 1 : 1;
    return count % 2 == 0 ? 0.0f : 1.0f;
}

void Tween::State::Tick(double dt, bool creationStep) {
    if (finished) return;
    if (targetGone && targetGone()) {
        Kill();
        return;
    }
    if (!creationStep) elapsed += dt;
    const double p = elapsed - delay;
    if (p < -1e-9) return;
    if (!started) {
        Begin();
        // onStart may have killed or completed the tween.
        if (finished) return;
    }
    const int loopCount = loops == 0 ? 1 : loops;
    if (duration <= 0 || (loopCount > 0 && p + 1e-9 >= static_cast<double>(duration) * loopCount)) {
        Complete();
        return;
    }
    const double loopIndex = std::floor(p / duration);
    float local = static_cast<float>((p - loopIndex * duration) / duration);
    if (loopType == LoopType::Yoyo && static_cast<long>(loopIndex) % 2 == 1) local = 1.0f - local;
    apply(EvaluateEase(ease, local));
}

void Tween::State::Kill() {
    if (finished) return;
    finished = true;
    if (onKill) onKill();
}

void Tween::State::Complete() {
    if (finished) return;
    if (!started) {
        Begin();
        if (finished) return;
    }
    finished = true;
    apply(EvaluateEase(ease, FinalProgress()));
    if (onComplete) onComplete();
    if (onKill) onKill();
}

}  // namespace lumen
