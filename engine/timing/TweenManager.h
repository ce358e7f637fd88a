#pragma once
// Engine service that runs every tween, once per step in the tween phase (after LateUpdate).
// Reached as engine.Service<TweenManager>(). A tween writes its start value in the step it is
// created in, advances by the step's (scaled or real) delta from the next step on, and writes
// exactly its end value when it completes.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/timing/Tween.h"

namespace lumen {

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// From `from` to `to` over `duration` seconds, written through `setter`.
    Tween FloatTween(float from, float to, float duration, std::function<void(float)> setter);
    Tween Vec2Tween(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
    Tween ColorTween(Color from, Color to, float duration, std::function<void(Color)> setter);
    /// From the value `getter` reads when the tween starts (after its delay) to `to`.
    Tween FloatTo(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    Tween Vec2To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration);
    Tween ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);

    /// Kills every running tween whose target is `target`. Returns how many.
    template <class T>
    int KillTweensOf(const Ref<T>& target) { return KillByKey(target.Get()); }
    /// Kills every running tween.
    void KillAll();
    /// Tweens still running.
    size_t ActiveCount() const;

private:
    Tween Add(std::function<void()> capture, std::function<void(float)> apply, float duration);
    int KillByKey(const void* key);
    void Tick();

    Engine& engine_;
    HookId hook_ = 0;
    std::vector<std::shared_ptr<Tween::State>> tweens_;
};

}  // namespace lumen
