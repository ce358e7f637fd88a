#pragma once
// A standard allocator that takes single objects from one SlotPool per allocated type, for
// std::allocate_shared: the scene makes its objects and components through it, so each kind
// lies together in memory (see SlotPool). Arrays fall back to the ordinary heap.
#include <cstddef>
#include <new>

#include "engine/core/SlotPool.h"

namespace lumen {

template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        return static_cast<T*>(Pool().Allocate());
    }
    void deallocate(T* p, size_t n) {
        if (n != 1) return ::operator delete(p, std::align_val_t(alignof(T)));
        Pool().Free(p);
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const { return true; }

private:
    // Never destroyed: a block may be handed back by a static torn down after any pool would be.
    static SlotPool& Pool() {
        static SlotPool* pool = new SlotPool(sizeof(T), alignof(T));
        return *pool;
    }
};

}  // namespace lumen
