#pragma once
// A hot stream that code pushes values into (a button's clicks, a widget's changes). Every
// current subscriber gets each value, in subscription order. Subscribing after OnCompleted
// completes at once. Subscriptions outliving the subject are inert.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/timing/Observable.h"

namespace lumen {

template <class T>
class Subject {
public:
    Subject() : state_(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    /// Delivers `value` to every subscriber present when the call starts.
    void OnNext(const T& value) {
        auto snapshot = state_->entries;  // subscribers may come and go during delivery
        for (auto& e : snapshot)
            if (!e->removed) e->observer.Next(value);
    }
    void OnCompleted() {
        if (state_->completed) return;
        state_->completed = true;
        auto snapshot = std::move(state_->entries);
        state_->entries.clear();
        for (auto& e : snapshot)
            if (!e->removed) e->observer.Completed();
    }
    /// The stream of this subject's values. `timers` lets Delay be used on it.
    Observable<T> AsObservable(ReactiveTimers* timers = nullptr) const {
        std::weak_ptr<State> weak = state_;
        return Observable<T>(
            [weak](const Observer<T>& obs) -> Disposable {
                auto s = weak.lock();
                if (!s) return Disposable();
                if (s->completed) {
                    obs.Completed();
                    return Disposable();
                }
                auto e = std::make_shared<Entry>(Entry{obs});
                s->entries.push_back(e);
                return Disposable([weak, weakEntry = std::weak_ptr<Entry>(e)] {
                    auto entry = weakEntry.lock();
                    if (!entry) return;
                    entry->removed = true;
                    if (auto st = weak.lock()) std::erase(st->entries, entry);
                });
            },
            timers);
    }
    size_t ObserverCount() const { return state_->entries.size(); }

private:
    struct Entry {
        Observer<T> observer;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        bool completed = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace lumen
