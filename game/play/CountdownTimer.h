#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/timing/Disposable.h"

namespace lumen {

class Engine;

/// A frame-driven countdown for timed effects. It ticks on game time once per step from
/// Start() until it finishes or is stopped; AddTime() revives a finished timer on the same
/// subscription. Only OnDestroy() releases the subscription; its owner decides when.
class CountdownTimer {
public:
    CountdownTimer(Engine& engine, float initDuration, std::string tag = "CountdownTimer ");
    ~CountdownTimer();
    CountdownTimer(const CountdownTimer&) = delete;
    CountdownTimer& operator=(const CountdownTimer&) = delete;

    std::string TAG;
    float remainingTime = 0;  ///< seconds
    bool isStoped = false;
    std::vector<std::function<void()>> OnFinish;
    std::vector<std::function<void()>> OnStart;
    std::vector<std::function<void(float)>> OnUpdate;

    void Start();
    void AddTime(float duration);
    void Stop();
    void OnDestroy();

private:
    void Tick();
    void Finish();

    Engine& engine_;
    Disposable disposable_;
};

}  // namespace lumen
