#pragma once
// A bag of subscriptions that end together: on Clear(), on Dispose(), when the component it is
// bound to is destroyed, or when the bag itself is destroyed.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/timing/Disposable.h"

namespace lumen {

class Component;

class DisposableBag {
public:
    DisposableBag();
    ~DisposableBag();
    DisposableBag(const DisposableBag&) = delete;
    DisposableBag& operator=(const DisposableBag&) = delete;

    /// Keeps `d` until the bag is cleared. A bag that has been disposed disposes `d` at once.
    void Add(Disposable d);
    /// Disposes everything held now; the bag stays usable.
    void Clear();
    /// Disposes everything held now and everything added later.
    void Dispose();
    bool IsDisposed() const;
    /// Disposes the bag when `owner` is destroyed. The bag may die first; that is safe.
    void BindTo(Component& owner);
    /// Subscriptions held that are still live.
    size_t Count() const;

private:
    struct State {
        std::vector<Disposable> items;
        bool disposed = false;
    };
    static void ClearState(State& s);
    std::shared_ptr<State> state_;
};

}  // namespace lumen
