#pragma once
// A cold stream of values: nothing happens until Subscribe, and each subscription runs its own
// copy of the chain. Only the operators the game needs are here.
//
//   Interval(engine, 2.0f)                        // ticks 0, 1, 2... at 2 s, 4 s, 6 s
//       .Where([&] { return states.IsGamePlaying(); })
//       .StartWith(-1)                            // one value at once, on subscribe
//       .Delay(0.5f)                              // every value 0.5 s later
//       .Subscribe([&](int64_t) { Spawn(); })
//       .AddTo(disposables);
//
// Everything is delivered on the engine's thread, between frames or synchronously from
// Subscribe (StartWith). No value is delivered after the subscription is disposed.
//
// Ownership runs downstream only: a source (timer entry, subject) owns the operator states
// after it, and every Disposable refers to them weakly, so a chain that is never disposed is
// freed with its source instead of keeping itself alive.
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/timing/Disposable.h"
#include "engine/timing/Observer.h"
#include "engine/timing/ReactiveTimers.h"
#include "engine/timing/TimeBase.h"

namespace lumen {

template <class T>
class Observable {
public:
    using SubscribeFn = std::function<Disposable(const Observer<T>&)>;

    /// A stream whose subscriptions run `subscribe`. `timers` is what Delay schedules on when
    /// no other timer service is given (streams built from Interval/EveryUpdate carry it).
    explicit Observable(SubscribeFn subscribe, ReactiveTimers* timers = nullptr)
        : subscribe_(std::move(subscribe)), timers_(timers) {}

    /// Starts the stream. `onCompleted` runs once when a finite stream (Take) ends.
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
        auto alive = std::make_shared<bool>(true);
        Observer<T> sink{
            [alive, onNext = std::move(onNext)](const T& v) {
                if (*alive && onNext) onNext(v);
            },
            [alive, onCompleted = std::move(onCompleted)] {
                if (!*alive) return;
                *alive = false;
                if (onCompleted) onCompleted();
            }};
        Disposable upstream = subscribe_(sink);
        return Disposable([alive, upstream] {
            *alive = false;
            upstream.Dispose();
        });
    }

    /// The first `count` values, then completion (at once for count <= 0).
    Observable Take(int count) const {
        const SubscribeFn up = subscribe_;
        return Observable(
            [up, count](const Observer<T>& down) -> Disposable {
                if (count <= 0) {
                    down.Completed();
                    return Disposable();
                }
                struct State {
                    int remaining = 0;
                    bool done = false;
                    Disposable upstream;
                };
                auto st = std::make_shared<State>();
                st->remaining = count;
                st->upstream = up(Observer<T>{
                    [st, down](const T& v) {
                        if (st->done) return;
                        const bool last = --st->remaining == 0;
                        if (last) st->done = true;
                        down.Next(v);
                        if (last) {
                            st->upstream.Dispose();
                            down.Completed();
                        }
                    },
                    [st, down] {
                        if (st->done) return;
                        st->done = true;
                        down.Completed();
                    }});
                if (st->done) st->upstream.Dispose();  // finished during subscribe (StartWith)
                return Disposable([weak = std::weak_ptr<State>(st)] {
                    if (auto s = weak.lock()) {
                        s->done = true;
                        s->upstream.Dispose();
                    }
                });
            },
            timers_);
    }

    /// Only the values for which `pred` holds. `pred` takes the value or nothing.
    template <class Pred>
    Observable Where(Pred pred) const {
        std::function<bool(const T&)> p;
        if constexpr (std::is_invocable_r_v<bool, Pred&, const T&>)
            p = std::move(pred);
        else
            p = [pred = std::move(pred)](const T&) { return static_cast<bool>(pred()); };
        const SubscribeFn up = subscribe_;
        return Observable(
            [up, p](const Observer<T>& down) {
                return up(Observer<T>{[p, down](const T& v) {
                                          if (p(v)) down.Next(v);
                                      },
                                      down.onCompleted});
            },
            timers_);
    }

    /// Emits `value` synchronously on subscribe, then the stream's own values.
    Observable StartWith(T value) const {
        const SubscribeFn up = subscribe_;
        return Observable(
            [up, value](const Observer<T>& down) {
                down.Next(value);
                return up(down);
            },
            timers_);
    }

    /// Every value (and the completion) `seconds` later on `base` time, measured from the
    /// step in which it arrived; emitted on the first step at or past that moment, in order.
    /// seconds <= 0 passes values straight through. Uses the stream's own timer service.
    Observable Delay(float seconds, TimeBase base = TimeBase::Game) const { return Delay(*timers_, seconds, base); }

    /// Delay scheduled on `timers` (for streams not built from Interval/EveryUpdate).
    Observable Delay(ReactiveTimers& timers, float seconds, TimeBase base = TimeBase::Game) const {
        const SubscribeFn up = subscribe_;
        ReactiveTimers* tm = &timers;
        return Observable(
            [up, tm, seconds, base](const Observer<T>& down) -> Disposable {
                if (seconds <= 0) return up(down);
                struct State {
                    std::deque<std::pair<double, T>> queue;
                    bool upstreamDone = false;
                    double completeAt = 0;
                    bool done = false;
                    Observer<T> down;
                    Disposable upstream, poll;
                };
                auto st = std::make_shared<State>();
                st->down = down;
                st->poll = tm->Schedule([st, tm, base] {
                    const double now = tm->Now(base) + 1e-9;
                    while (!st->done && !st->queue.empty() && now >= st->queue.front().first) {
                        T v = std::move(st->queue.front().second);
                        st->queue.pop_front();
                        st->down.Next(v);
                    }
                    if (!st->done && st->upstreamDone && st->queue.empty() && now >= st->completeAt) {
                        st->done = true;
                        st->poll.Dispose();
                        st->down.Completed();
                    }
                });
                st->upstream = up(Observer<T>{
                    [st, tm, seconds, base](const T& v) {
                        if (!st->done) st->queue.emplace_back(tm->Now(base) + seconds, v);
                    },
                    [st, tm, seconds, base] {
                        st->upstreamDone = true;
                        st->completeAt = tm->Now(base) + seconds;
                    }});
                return Disposable([weak = std::weak_ptr<State>(st)] {
                    if (auto s = weak.lock()) {
                        s->done = true;
                        s->queue.clear();
                        s->upstream.Dispose();
                        s->poll.Dispose();
                    }
                });
            },
            tm);
    }

    ReactiveTimers* timers() const { return timers_; }

private:
    SubscribeFn subscribe_;
    ReactiveTimers* timers_ = nullptr;
};

}  // namespace lumen
