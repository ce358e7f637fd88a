/*
 * Creates tweens, owns their states and advances them once per step from a hook in the Tweens
 * phase. The typed factories reduce every value type to two closures, one that captures the start
 * value and one that writes the value for a given progress, so Add and Tick need no knowledge of
 * the type. User callbacks can run while the list is being walked, so the loops work on a copy or
 * by index, and finished tweens are erased only in Tick.
 */
#include "engine/timing/TweenManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/PoolAllocator.h"
#include "engine/timing/TweenState.h"

namespace lumen {
namespace {

// Exact at both ends so a finished tween sits on its end value, not one rounding off it.
float Mix(float a, float b, float e) {
    if (e == 1.0f) return b;
    if (e == 0.0f) return a;
    // Progress is not clamped: from 10 to 20, 0.25 gives 12.5 and 1.1 gives 21, so an overshooting
    // value passes through.
    return a + (b - a) * e;
}
Vec2 Mix(Vec2 a, Vec2 b, float e) { return {Mix(a.x, b.x, e), Mix(a.y, b.y, e)}; }
Color Mix(Color a, Color b, float e) { return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)}; }

template <class T>
std::function<void(float)> FixedWriter(T from, T to, std::function<void(T)> setter) {
    return [from, to, setter = std::move(setter)](float e) { setter(Mix(from, to, e)); };
}

// The start value is read when the tween starts, after its delay.
template <class T>
std::pair<std::function<void()>, std::function<void(float)>> ReadingWriter(std::function<T()> getter,
                                                                           std::function<void(T)> setter, T to) {
    // Both closures share this one cell: the first fills it from the getter, the second reads it
    // on every write. Until the first has run it holds a default T.
    auto from = std::make_shared<T>();
    return {[from, getter = std::move(getter)] { *from = getter(); },
            [from, to, setter = std::move(setter)](float e) { setter(Mix(*from, to, e)); }};
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(StepPhase::Tweens, [this] { Tick(); });
}

// The hook's lambda captures this, so it must be gone before the manager is.
TweenManager::~TweenManager() { engine_.RemoveHook(hook_); }

Tween TweenManager::Add(std::function<void()> capture, std::function<void(float)> apply, float duration) {
    // From one pool: a crowd launched at once ticks thousands of these in a row.
    auto s = std::allocate_shared<Tween::State>(PoolAllocator<Tween::State>{});
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    s->duration = duration;
    // Tick compares this with the current frame to tell the state whether it was created in this
    // same step.
    s->createdFrame = engine_.time().frameCount;
    tweens_.push_back(s);
    return Tween(s);
}

Tween TweenManager::FloatTween(float from, float to, float duration, std::function<void(float)> setter) {
    return Add({}, FixedWriter(from, to, std::move(setter)), duration);
}
Tween TweenManager::Vec2Tween(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    return Add({}, FixedWriter(from, to, std::move(setter)), duration);
}
Tween TweenManager::ColorTween(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return Add({}, FixedWriter(from, to, std::move(setter)), duration);
}
Tween TweenManager::FloatTo(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    auto [capture, apply] = ReadingWriter(std::move(getter), std::move(setter), to);
    return Add(std::move(capture), std::move(apply), duration);
}
Tween TweenManager::Vec2To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration) {
    auto [capture, apply] = ReadingWriter(std::move(getter), std::move(setter), to);
    return Add(std::move(capture), std::move(apply), duration);
}
Tween TweenManager::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
    auto [capture, apply] = ReadingWriter(std::move(getter), std::move(setter), to);
    return Add(std::move(capture), std::move(apply), duration);
}

int TweenManager::KillByKey(const void* key) {
    // A tween given a null target carries a null key, so without this check a null argument could
    // kill unrelated tweens.
    if (!key) return 0;
    int n = 0;
    // Kill can run an OnKill callback that adds tweens and reallocates the list; the copy keeps
    // the iteration valid and the states alive. Because finished is tested at each turn, a tween
    // that an earlier callback killed is not counted.
    auto copy = tweens_;
    for (auto& s : copy)
        if (!s->finished && s->targetKey == key) {
            s->Kill();
            ++n;
        }
    return n;
}

void TweenManager::KillAll() {
    // Tweens created by callbacks during this loop are not in the copy, so they survive.
    auto copy = tweens_;
    for (auto& s : copy) s->Kill();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const std::shared_ptr<Tween::State>& s) { return !s->finished; }));
}

void TweenManager::Tick() {
    const Time& t = engine_.time();
    const size_t n = tweens_.size();  // tweens made by callbacks start next step
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        // Holding a reference and indexing afresh each turn keeps this state valid even if a
        // callback grows the list.
        std::shared_ptr<Tween::State> s = tweens_[i];
        if (s->finished) continue;
        const double dt = s->base == TimeBase::Real ? t.unscaledDeltaTime : t.deltaTime;
        s->Tick(dt, s->createdFrame == t.frameCount);
    }
    // Erased after the loop so that indices do not shift during it; the remaining tweens keep
    // their creation order.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween::State>& s) { return s->finished; });
}

}  // namespace lumen
