#pragma once
// Handle to a subscription. Dispose() ends it once; later calls do nothing. Copies share the
// same subscription. Dropping every copy does NOT end it: put it in a DisposableBag or bind it
// to a component with AddTo so it ends with its owner.
#include <functional>
#include <memory>

namespace lumen {

class Component;
class DisposableBag;

class Disposable {
public:
    /// An empty handle: already disposed.
    Disposable() = default;
    /// A handle that runs `onDispose` the first time it is disposed.
    explicit Disposable(std::function<void()> onDispose);

    void Dispose() const;
    bool IsDisposed() const;

    /// Hands the subscription to `bag` (disposed with it). Returns this handle.
    const Disposable& AddTo(DisposableBag& bag) const;
    /// Disposes the subscription when `owner` is destroyed (at once if it already is).
    const Disposable& AddTo(Component& owner) const;

private:
    struct State {
        std::function<void()> action;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace lumen
