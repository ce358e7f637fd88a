#pragma once
// Timed routines: coroutines owned by a component and stepped once per world step.
//
//   Routine Blink() { co_await Wait(0.1f); Hide(); co_await NextFrame(); Show(); }
//   StartRoutine(Blink());
//
// A routine runs synchronously until its first co_await when started, then resumes in the
// routine phase of the step once its wait is over. It stops when its owner is destroyed or
// its object is deactivated, or through StopRoutine. Awaiting another Routine runs it as a
// child and continues when it finishes.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "engine/timing/Coroutine.h"

namespace lumen {

struct WaitState {
    enum class Kind { None, GameTime, RealTime, Frames, Until };
    Kind kind = Kind::None;
    double until = 0;
    uint64_t startFrame = 0;  ///< a wait never ends in the step it began
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        const Time* time = nullptr;
        WaitState wait;
        std::unique_ptr<Routine> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// Runs the body up to its first wait. `time` is the clock the waits measure against.
    void Begin(const Time& time);
    /// Resumes the body if its wait is over. Returns true while the routine has more to do.
    bool Tick();
    bool Done() const { return !handle_ || handle_.done(); }
    bool Valid() const { return static_cast<bool>(handle_); }
    /// The game time before which Tick cannot resume it: the end of its game-time wait, or
    /// -infinity while it must be looked at every step (a child, or a wait for frames, real
    /// time or a condition).
    double AsleepUntil() const;
    /// Whether a clock reading `now` has reached `until`, as every timed wait decides it.
    static bool ClockReached(double now, double until) { return now + 1e-9 >= until; }

    // Awaiting a child routine.
    bool await_ready() const noexcept { return Done(); }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> parent) {
        auto& pp = parent.promise();
        pp.wait = {};
        pp.child = std::make_unique<Routine>(std::move(*this));
        pp.child->Begin(*pp.time);
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    bool WaitOver() const;
    Handle handle_;
};

/// Common shape of the wait awaitables: set the promise's wait state on suspension.
struct WaitAwaitable {
    WaitState state;
    double seconds = 0;
    bool absolute = false;  ///< `seconds` is a point on the clock, not a duration
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = state;
        p.wait.startFrame = p.time->frameCount;
        const double base = absolute ? 0.0 : (state.kind == WaitState::Kind::RealTime ? p.time->realtime : p.time->time);
        p.wait.until = base + seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaitable MakeWait(WaitState::Kind kind, double seconds, bool absolute = false,
                              std::function<bool()> predicate = {}) {
    WaitAwaitable w;
    w.state.kind = kind;
    w.state.predicate = std::move(predicate);
    w.seconds = seconds;
    w.absolute = absolute;
    return w;
}

/// Waits `seconds` of game time (frozen while the time scale is 0).
inline WaitAwaitable Wait(float seconds) { return MakeWait(WaitState::Kind::GameTime, seconds); }
/// Waits `seconds` of real time.
inline WaitAwaitable WaitRealtime(float seconds) { return MakeWait(WaitState::Kind::RealTime, seconds); }
/// Waits until game time reaches `time` (seconds since the engine started); schedules built
/// on it do not drift when their period is not a whole number of steps.
inline WaitAwaitable WaitUntilGameTime(double time) { return MakeWait(WaitState::Kind::GameTime, time, true); }
/// Waits until the next step.
inline WaitAwaitable NextFrame() { return MakeWait(WaitState::Kind::Frames, 0); }
/// Waits until `predicate` holds (checked once per step).
inline WaitAwaitable WaitUntil(std::function<bool()> predicate) {
    return MakeWait(WaitState::Kind::Until, 0, false, std::move(predicate));
}

}  // namespace lumen
