/*
 * Holds disposable handles in a shared state and ends them through ClearState, whether by a direct
 * call, the destructor or a bound component's callback.
 */
#include "engine/timing/DisposableBag.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace lumen {

DisposableBag::DisposableBag() : state_(std::make_shared<State>()) {}

DisposableBag::~DisposableBag() { Dispose(); }

void DisposableBag::Add(Disposable d) {
    if (state_->disposed) {
        d.Dispose();
        return;
    }
    // Dropping handles that already ended keeps a long-lived bag from growing with each add.
    std::erase_if(state_->items, [](const Disposable& x) { return x.IsDisposed(); });
    state_->items.push_back(std::move(d));
}

void DisposableBag::ClearState(State& s) {
    // Disposing may run code that adds to this bag; take the list first.
    auto items = std::move(s.items);
    s.items.clear();
    for (auto& d : items) d.Dispose();
}

void DisposableBag::Clear() { ClearState(*state_); }

void DisposableBag::Dispose() {
    // The flag goes first, so anything an action adds during the clearing is disposed at once
    // instead of kept.
    state_->disposed = true;
    ClearState(*state_);
}

bool DisposableBag::IsDisposed() const { return state_->disposed; }

void DisposableBag::BindTo(Component& owner) {
    if (owner.IsDestroyed()) {
        Dispose();
        return;
    }
    // The weak pointer keeps the component from extending the state's life; once the bag is gone,
    // lock() fails and the callback does nothing.
    owner.OnDestroyed([weak = std::weak_ptr<State>(state_)] {
        if (auto s = weak.lock()) {
            s->disposed = true;
            ClearState(*s);
        }
    });
}

size_t DisposableBag::Count() const {
    return static_cast<size_t>(std::count_if(state_->items.begin(), state_->items.end(),
                                             [](const Disposable& d) { return !d.IsDisposed(); }));
}

}  // namespace lumen
