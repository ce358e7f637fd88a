#pragma once
// The timer streams. Both are driven by the engine's ReactiveTimers service in the routine
// phase of each step, are deterministic, and never emit in the step they were subscribed in.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/timing/Observable.h"
#include "engine/timing/TimeBase.h"

namespace lumen {

/// Ticks 0, 1, 2, ... at t0 + P, t0 + 2P, ... (t0 = the clock at Subscribe, P = `seconds`),
/// each on the first step whose clock has reached it. Ticks are scheduled against absolute
/// times, so they never drift; several ticks come in one step when P is shorter than a step.
/// A game-time interval stands still while the time scale is 0. P <= 0 ticks once per step.
Observable<int64_t> Interval(Engine& engine, float seconds, TimeBase base = TimeBase::Game);

/// The step's frame count, once per step, from the step after the subscription.
Observable<int64_t> EveryUpdate(Engine& engine);

}  // namespace lumen
