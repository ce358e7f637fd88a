#pragma once
// Handle to a running tween (made by TweenManager). Settings apply from the next tick, so set
// them right after creating the tween. Every call on a finished or killed tween does nothing.
//
// Callbacks: OnStart when the delay is over (before the first value is written); OnComplete
// when the last loop reaches its end value (or on Complete()); OnKill once when the tween
// ends for any reason — after OnComplete, on Kill(), or when its target is destroyed.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/timing/Easing.h"
#include "engine/timing/TimeBase.h"

namespace lumen {

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    struct State;

    Tween() = default;
    explicit Tween(std::weak_ptr<State> state) : state_(std::move(state)) {}

    /// Still running (waiting out its delay counts as running).
    bool IsActive() const;

    Tween& SetEase(Ease ease);
    /// Seconds on the tween's clock before it starts.
    Tween& SetDelay(float seconds);
    /// Real time (keeps running while the game is paused) instead of game time.
    Tween& SetUnscaled(bool unscaled = true);
    /// Plays `loops` times (-1: forever); Yoyo plays every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Kills the tween (without writing another value) once `target` is destroyed.
    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        return SetTargetCheck(target.Get(), [target] {
            T* t = target.Get();
            return t == nullptr || t->IsDestroyed();
        });
    }
    Tween& OnStart(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    /// Stops where it is. OnKill runs; OnComplete does not.
    void Kill();
    /// Writes the final value now, then OnComplete and OnKill. Forever-looping tweens end on
    /// the value of their current loop's end.
    void Complete();

private:
    Tween& SetTargetCheck(const void* key, std::function<bool()> gone);
    std::weak_ptr<State> state_;
};

}  // namespace lumen
