/*
 * Runs a stored action at most once, keeping it and its flag in one shared state that the copies
 * held by bags and components also reach.
 */
#include "engine/timing/Disposable.h"

#include "engine/core/Component.h"
#include "engine/timing/DisposableBag.h"

namespace lumen {

Disposable::Disposable(std::function<void()> onDispose) : state_(std::make_shared<State>()) {
    state_->action = std::move(onDispose);
}

void Disposable::Dispose() const {
    if (!state_ || state_->disposed) return;
    // Set before the action runs, so an action that disposes this same handle returns at the check
    // above.
    state_->disposed = true;
    // Moved out first: the action may drop the last reference to whatever owns this state.
    auto action = std::move(state_->action);
    state_->action = nullptr;
    if (action) action();
}

bool Disposable::IsDisposed() const { return !state_ || state_->disposed; }

const Disposable& Disposable::AddTo(DisposableBag& bag) const {
    bag.Add(*this);
    return *this;
}

const Disposable& Disposable::AddTo(Component& owner) const {
    if (owner.IsDestroyed()) {
        Dispose();
        return *this;
    }
    // The callback captures a copy, which keeps the state alive after the caller's handle is gone.
    owner.OnDestroyed([d = *this] { d.Dispose(); });
    return *this;
}

}  // namespace lumen
