/*
 * Builds tick streams on top of ReactiveTimers polls, one poll per subscription. Interval keeps a
 * start time and tick count for each subscription, while EveryUpdate keeps no state and returns
 * the poll's handle directly. Interval's poll closure owns that state and the returned Disposable
 * refers to it weakly, so the state is freed with its timer entry.
 */
#include "engine/timing/Rx.h"

#include <memory>

#include "engine/timing/ReactiveTimers.h"

namespace lumen {

Observable<int64_t> Interval(Engine& engine, float seconds, TimeBase base) {
    ReactiveTimers* tm = &engine.Service<ReactiveTimers>();
    const double period = seconds;
    return Observable<int64_t>(
        [tm, period, base](const Observer<int64_t>& down) -> Disposable {
            struct State {
                double start = 0;
                int64_t emitted = 0;
                bool done = false;
                Observer<int64_t> down;
                Disposable poll;
            };
            auto st = std::make_shared<State>();
            st->start = tm->Now(base);
            st->down = down;
            st->poll = tm->Schedule([st, tm, period, base] {
                if (period <= 0) {
                    st->down.Next(st->emitted++);
                    return;
                }
                // With a 0.5 s period started at 10.0, a poll at 11.1 emits 0 (due 10.5) and 1
                // (due 11.0); the next is due at 11.5.
                const double now = tm->Now(base) + 1e-9;
                // Due times come from the start and the tick number, never from a running sum.
                while (!st->done && now >= st->start + static_cast<double>(st->emitted + 1) * period)
                    st->down.Next(st->emitted++);
            });
            return Disposable([weak = std::weak_ptr<State>(st)] {
                if (auto s = weak.lock()) {
                    // Ends the catch-up loop when a subscriber disposes during a tick; disposing
                    // the poll only prevents later calls.
                    s->done = true;
                    s->poll.Dispose();
                }
            });
        },
        tm);
}

Observable<int64_t> EveryUpdate(Engine& engine) {
    ReactiveTimers* tm = &engine.Service<ReactiveTimers>();
    return Observable<int64_t>(
        [tm](const Observer<int64_t>& down) -> Disposable {
            return tm->Schedule([tm, down] { down.Next(static_cast<int64_t>(tm->Frame())); });
        },
        tm);
}

}  // namespace lumen
