#pragma once
// Engine service that drives every reactive timer: Interval, EveryUpdate and Delay register a
// poll function here, and each is called once per step in the routine phase (after the
// components' routines), in registration order. Reached as engine.Service<ReactiveTimers>().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/timing/Disposable.h"
#include "engine/timing/TimeBase.h"

namespace lumen {

class ReactiveTimers {
public:
    explicit ReactiveTimers(Engine& engine);
    ~ReactiveTimers();
    ReactiveTimers(const ReactiveTimers&) = delete;
    ReactiveTimers& operator=(const ReactiveTimers&) = delete;

    /// Calls `poll` once per step, from the step after this one, until the handle is
    /// disposed. Safe to dispose from inside `poll`. The handle outliving the engine is safe.
    Disposable Schedule(std::function<void()> poll);

    /// Seconds on the given clock since the engine started.
    double Now(TimeBase base) const;
    uint64_t Frame() const { return engine_.time().frameCount; }
    Engine& engine() const { return engine_; }
    /// Poll functions still registered (disposed ones leave at the next step).
    size_t ActiveCount() const;

private:
    struct Entry {
        std::function<void()> poll;
        uint64_t startFrame = 0;
        bool removed = false;
    };
    void Tick();
    void Prune();

    Engine& engine_;
    HookId hook_ = 0;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace lumen
