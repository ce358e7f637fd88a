/*
 * Runs a component's life from first wake to teardown and looks after the listeners and routines
 * tied to it. Waking, enabling and disabling end in Internal_Refresh, which compares what the
 * flags ask for with live_ and, where they differ, switches the listeners and calls OnEnable or
 * OnDisable. Internal_Destroy does its own shutdown and is final. Routines sit in slots that are
 * first marked stopped and erased only when no routine is running. Internal_Attach must come
 * first, since scene, bus and clock are reached through the owner.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace lumen {
namespace {

// Set-up failures are logged and the game goes on.
template <class Fn>
void Guarded(const char* what, Component& c, Fn&& fn) {
    // A throwing callback must not cut its caller short: after a failed OnDisable, for example,
    // the listeners still have to be unsubscribed.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed on '" + c.gameObject().name + "': " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed on '" + c.gameObject().name + "'");
    }
}

// Each deadline is the previous deadline plus rate, not the moment of waking, so late steps do not
// add up to drift: firstAt 2 and rate 0.5 aim at 2, 2.5, 3. A rate of zero or less fails the loop
// test, so fn runs once. fn is taken by value because the coroutine must own it across its waits.
Routine InvokeBody(std::function<void()> fn, double firstAt, float rate) {
    co_await WaitUntilGameTime(firstAt);
    fn();
    for (double next = firstAt + rate; rate > 0; next += rate) {
        co_await WaitUntilGameTime(next);
        fn();
    }
}

}  // namespace

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->engine(); }
const Time& Component::time() const { return owner_->engine().time(); }
EventBus& Component::bus() const { return owner_->engine().bus(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before the object is built only the flag is stored; GameObject::Internal_SetBuilt applies it
    // later.
    if (owner_ && owner_->Internal_Built()) Internal_Refresh();
}

void Component::ListenNamed(const std::string& name, std::function<void(const std::string&)> handler) {
    // Both lambdas hold their own copy of name, as they run on later enables and disables, when
    // the caller's string may be gone.
    AddListen([name, h = std::move(handler)](EventBus& bus) { return bus.SubscribeNamed(name, h); },
              [name](EventBus& bus, ListenerId id) { bus.UnsubscribeNamed(name, id); });
}

void Component::AddListen(std::function<ListenerId(EventBus&)> sub, std::function<void(EventBus&, ListenerId)> unsub) {
    listens_.push_back({std::move(sub), std::move(unsub)});
    // A component that is already live subscribes at once; otherwise the record waits for
    // SubscribeAll at the next enable.
    if (live_) {
        auto& rec = listens_.back();
        rec.id = rec.subscribe(bus());
        rec.active = true;
    }
}

void Component::SubscribeAll() {
    auto& b = bus();
    for (auto& rec : listens_)
        if (!rec.active) {
            rec.id = rec.subscribe(b);
            rec.active = true;
        }
}

void Component::UnsubscribeAll() {
    auto& b = bus();
    for (auto& rec : listens_)
        if (rec.active) {
            rec.unsubscribe(b, rec.id);
            rec.active = false;
        }
}

void Component::Internal_Awake() {
    if (awake_ || tornDown_) return;
    // Set before the callback so that a nested call cannot run Awake twice. Listeners declared in
    // Awake are normally registered by the refresh that follows.
    awake_ = true;
    Guarded("Awake", *this, [&] { Awake(); });
    Internal_Refresh();
}

void Component::SetUpdateIdle(bool idle) {
    if (idle == updateIdle_) return;
    updateIdle_ = idle;
    // A component that is not live needs no report here: Internal_Refresh announces it to the
    // scene when it next goes live.
    if (!idle && live_ && !destroyed_ && Internal_HasUpdate()) scene().Internal_UpdateWanted(*this);
}

void Component::Internal_Refresh() {
    const bool objectActive = owner_->activeInHierarchy() && !owner_->IsDestroyed();
    const bool shouldLive = awake_ && !tornDown_ && enabled_ && objectActive && owner_->Internal_Built();
    if (shouldLive == live_) {
        // Disabling a component alone keeps its routines. If its object then goes inactive, live_
        // does not change, so they have to be stopped here.
        if (!objectActive && !routines_.empty()) StopAllRoutines();
        return;
    }
    // Changed before the callbacks, so that a SetEnabled call inside OnEnable or OnDisable is
    // compared with the new state.
    live_ = shouldLive;
    if (live_) {
        scene().Internal_ComponentLive(*this);
        SubscribeAll();
        Guarded("OnEnable", *this, [&] { OnEnable(); });
    } else {
        // The reverse of the order above: listeners are registered before OnEnable and removed
        // after OnDisable, so both callbacks run with them in place.
        Guarded("OnDisable", *this, [&] { OnDisable(); });
        UnsubscribeAll();
        if (!objectActive) StopAllRoutines();  // routines end with their object's activity
    }
}

void Component::Internal_Start() {
    if (started_) return;
    // Set first, so a Start that throws is logged once and not tried again.
    started_ = true;
    Guarded("Start", *this, [&] { Start(); });
}

void Component::Internal_Destroy() {
    // destroyed_ may have been set long before by Internal_MarkDestroyed, so tornDown_ is what
    // guards against a second teardown.
    if (tornDown_) return;
    destroyed_ = true;
    if (live_) {
        live_ = false;
        Guarded("OnDisable", *this, [&] { OnDisable(); });
        UnsubscribeAll();
    }
    if (awake_) Guarded("OnDestroy", *this, [&] { OnDestroy(); });
    // From here StartRoutine refuses new routines. One started inside OnDestroy was still
    // accepted, and StopAllRoutines below ends it.
    tornDown_ = true;
    scene().Internal_ComponentGone(*this);
    UnsubscribeAll();
    StopAllRoutines();
    // Moved out first, so a callback that registers another one cannot invalidate the loop.
    auto callbacks = std::move(destroyCallbacks_);
    destroyCallbacks_.clear();
    for (auto& fn : callbacks) fn();
}

template <class Step>
void Component::RunInSlot(size_t index, Step&& step) {
    // Slots are only appended while a routine runs (pruning waits for tickingDepth_), so the
    // index still names this slot afterwards, even if the vector has moved.
    Routine running = std::move(routines_[index].routine);
    tickingDepth_++;
    step(running);
    tickingDepth_--;
    routines_[index].routine = std::move(running);
}

RoutineId Component::StartRoutine(Routine routine, std::string tag) {
    // Ids count up from 1, so 0 can stand for a routine that was not started.
    if (tornDown_ || !routine.Valid()) return 0;
    RoutineId id = nextRoutine_++;
    const size_t index = routines_.size();
    routines_.push_back({id, std::move(tag), std::move(routine)});
    scene().Internal_RoutineStarted(*this);
    bool done = false;
    RunInSlot(index, [&](Routine& r) {
        r.Begin(time());
        done = r.Done();
    });
    // A routine that finishes without waiting is removed here; the caller still gets its id, for
    // which IsRunning returns false.
    if (done) StopRoutine(id);
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& s : routines_)
        if (s.id == id) s.stopped = true;
    PruneRoutines();
}

void Component::StopRoutines(const std::string& tag) {
    for (auto& s : routines_)
        if (s.tag == tag) s.stopped = true;
    PruneRoutines();
}

void Component::StopAllRoutines() {
    for (auto& s : routines_) s.stopped = true;
    PruneRoutines();
}

bool Component::IsRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const RoutineSlot& s) { return s.id == id && !s.stopped; });
}

bool Component::IsInvoking(const std::string& name) const {
    const std::string tag = "invoke:" + name;
    return std::any_of(routines_.begin(), routines_.end(), [&](const RoutineSlot& s) { return s.tag == tag && !s.stopped; });
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
    // A negative delay counts as 0. Using a name twice leaves two routines under one tag, and
    // CancelInvoke stops both.
    StartRoutine(InvokeBody(std::move(fn), time().time + std::max(0.0f, delay), rate), "invoke:" + name);
}

void Component::PruneRoutines() {
    // A routine whose body is on the stack must not be destroyed; prune once it has yielded.
    if (tickingDepth_ > 0) return;
    std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped; });
}

double Component::Internal_RoutinesAsleepUntil() const {
    double until = INFINITY;
    // The earliest sleeper decides: routines asleep until 3 and 5.5 give 3. Stopped ones must not
    // hold the result back.
    for (const auto& s : routines_)
        if (!s.stopped) until = std::min(until, s.routine.AsleepUntil());
    return until == INFINITY ? -INFINITY : until;  // nothing left to wait for: the next walk lets it go
}

void Component::Internal_TickRoutines() {
    tickingDepth_++;
    // The count is fixed up front: a routine started during this tick has already run to its first
    // wait and gets its first tick next time. The raised depth keeps slots from being erased, so
    // the indices hold.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        if (routines_[i].stopped) continue;
        bool more = true;
        RunInSlot(i, [&](Routine& r) { more = r.Tick(); });
        if (!more) routines_[i].stopped = true;
        if (tornDown_) break;
    }
    tickingDepth_--;
    PruneRoutines();
}

}  // namespace lumen
