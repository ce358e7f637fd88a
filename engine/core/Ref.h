#pragma once
// Non-owning handle to a scene object or component that knows when its target is gone.
#include <memory>

namespace lumen {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> p) : ptr_(std::move(p)) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Weak()) {}

    /// The target, or nullptr once it has been destroyed (or was never set).
    T* Get() const { return ptr_.lock().get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    /// Set at some point but the target has been destroyed since.
    bool IsDestroyed() const {
        const std::weak_ptr<T> empty;
        return !ptr_.owner_before(empty) && !empty.owner_before(ptr_) ? false : ptr_.expired();
    }
    void Reset() { ptr_.reset(); }
    const std::weak_ptr<T>& Weak() const { return ptr_; }
    bool operator==(const Ref& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace lumen
