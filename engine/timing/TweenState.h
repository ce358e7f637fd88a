#pragma once
// What a Tween handle points at; shared by Tween and TweenManager, not for game code.
#include <cstdint>
#include <functional>

#include "engine/timing/Tween.h"

namespace lumen {

struct Tween::State {
    std::function<void()> capture;     ///< reads the start value when the tween starts
    std::function<void(float)> apply;  ///< writes the value for an eased progress
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    TimeBase base = TimeBase::Game;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    const void* targetKey = nullptr;
    std::function<bool()> targetGone;
    std::function<void()> onStart, onComplete, onKill;

    double elapsed = 0;  ///< seconds on its clock since creation, delay included
    uint64_t createdFrame = 0;
    bool started = false;
    bool finished = false;

    /// Advances by `dt` seconds (none in the step it was created in) and writes the value.
    void Tick(double dt, bool creationStep);
    void Kill();
    void Complete();

private:
    void Begin();
    /// Progress (0..1, before easing) at which the tween ends when completed now.
    float FinalProgress() const;
};

}  // namespace lumen
