/*
 * Drives a coroutine from one wait to the next. Begin stores the clock and runs the body to its
 * first co_await, which leaves a wait or a child in the promise; each Tick then advances the
 * child, asks WaitOver and resumes the body at most once. Begin has to come first, because
 * WaitOver reads time through the pointer it stores.
 */
#include "engine/timing/Routine.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace lumen {

void Routine::Begin(const Time& time) {
    if (!handle_) return;
    handle_.promise().time = &time;
    handle_.resume();
    if (auto err = handle_.promise().error) {
        handle_.promise().error = nullptr;
        try { std::rethrow_exception(err); }
        catch (const std::exception& e) { Log::Error(std::string("Routine failed: ") + e.what()); }
        catch (...) { Log::Error("Routine failed"); }
    }
}

bool Routine::WaitOver() const {
    auto& p = handle_.promise();
    if (p.child) return p.child->Done();
    // A wait begun in frame 10 holds until frame 11, even for zero seconds. A Frames wait needs
    // nothing more, so its case below is simply true.
    if (p.wait.kind != WaitState::Kind::None && p.time->frameCount <= p.wait.startFrame) return false;
    switch (p.wait.kind) {
        case WaitState::Kind::None: return true;
        case WaitState::Kind::GameTime: return ClockReached(p.time->time, p.wait.until);
        case WaitState::Kind::RealTime: return ClockReached(p.time->realtime, p.wait.until);
        case WaitState::Kind::Frames: return true;
        case WaitState::Kind::Until: return !p.wait.predicate || p.wait.predicate();
    }
    return true;
}

double Routine::AsleepUntil() const {
    if (Done()) return -INFINITY;
    const auto& p = handle_.promise();
    if (p.child || p.wait.kind != WaitState::Kind::GameTime) return -INFINITY;
    return p.wait.until;
}

bool Routine::Tick() {
    if (Done()) return false;
    auto& p = handle_.promise();
    // The child goes first, so the parent resumes in the same step its child ends.
    if (p.child && !p.child->Done()) p.child->Tick();
    if (!WaitOver()) return true;
    // Cleared before resuming, because the body's next co_await fills these same fields during
    // resume().
    p.child.reset();
    p.wait = {};
    handle_.resume();
    if (auto err = p.error) {
        p.error = nullptr;
        try { std::rethrow_exception(err); }
        catch (const std::exception& e) { Log::Error(std::string("Routine failed: ") + e.what()); }
        catch (...) { Log::Error("Routine failed"); }
    }
    return !Done();
}

}  // namespace lumen
