/*
 * Forwards each handle call to the tween's state if that still exists. The handle holds the state
 * weakly, so it never prolongs a tween; once the state is freed, setters change nothing but still
 * return the handle for chaining.
 */
#include "engine/timing/Tween.h"

#include "engine/timing/TweenState.h"

namespace lumen {

bool Tween::IsActive() const {
    auto s = state_.lock();
    // A finished state can stay in memory until the manager erases it, so a live pointer alone is
    // not enough.
    return s && !s->finished;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays both fail the comparison and become 0.
    if (auto s = state_.lock()) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = state_.lock()) s->base = unscaled ? TimeBase::Real : TimeBase::Game;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = state_.lock()) {
        // Any negative count is stored as -1, so -5 also means forever.
        s->loops = loops < 0 ? -1 : loops;
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTargetCheck(const void* key, std::function<bool()> gone) {
    if (auto s = state_.lock()) {
        s->targetKey = key;
        s->targetGone = std::move(gone);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto s = state_.lock()) s->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto s = state_.lock()) s->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto s = state_.lock()) s->onKill = std::move(fn);
    return *this;
}

void Tween::Kill() {
    if (auto s = state_.lock()) s->Kill();
}

void Tween::Complete() {
    if (auto s = state_.lock()) s->Complete();
}

}  // namespace lumen
