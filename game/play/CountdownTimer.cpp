/*
 * Counts game time down on the engine's per-update stream and reports to three listener lists.
 * Each list is copied before it is called, so a handler may add or remove listeners while it runs.
 */
#include "game/play/CountdownTimer.h"

#include "engine/core/Engine.h"
#include "engine/timing/Rx.h"

namespace lumen {

CountdownTimer::CountdownTimer(Engine& engine, float initDuration, std::string tag)
    : TAG(std::move(tag)), remainingTime(initDuration), engine_(engine) {}

CountdownTimer::~CountdownTimer() { disposable_.Dispose(); }

void CountdownTimer::Start() {
    for (auto& fn : std::vector(OnStart)) fn();
    disposable_.Dispose();
    // The subscription captures this, so the timer must stay at one address until it is disposed.
    disposable_ = EveryUpdate(engine_).Subscribe([this](const int64_t&) { Tick(); });
}

void CountdownTimer::Tick() {
    if (isStoped) return;
    if (remainingTime <= 0) {
        // Set before Finish so that an OnFinish handler calling AddTime can clear it again and
        // keep the countdown going.
        isStoped = true;
        Finish();
    }
    remainingTime -= engine_.time().deltaTime;
    for (auto& fn : std::vector(OnUpdate)) fn(remainingTime);
}

void CountdownTimer::Finish() {
    for (auto& fn : std::vector(OnFinish)) fn();
}

void CountdownTimer::AddTime(float duration) {
    isStoped = false;
    remainingTime += duration;
}

void CountdownTimer::Stop() {
    isStoped = true;
    Finish();
}

void CountdownTimer::OnDestroy() {
    isStoped = true;
    Finish();
    disposable_.Dispose();
}

}  // namespace lumen
