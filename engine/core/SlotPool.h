#pragma once
// Fixed-size blocks for one kind of object, carved from large slabs and reused through a free
// list. Objects of a kind that the step walks in a crowd (every enemy's body, collider and
// behaviour) then sit side by side in creation order, instead of interleaved with every other
// allocation made while building them: a walk reads a few dense pages rather than touching a
// new page per object. Freed blocks serve the next allocation of the same kind; slabs are kept
// for the life of the program. Safe to use from several threads.
#include <cstddef>
#include <mutex>
#include <vector>

namespace lumen {

class SlotPool {
public:
    /// Blocks of at least `size` bytes, each aligned to `align` and to a cache line, so an
    /// object's first bytes (a component's vtable, owner and flags) share one line.
    SlotPool(size_t size, size_t align);
    ~SlotPool();
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    void* Allocate();
    void Free(void* block);

    size_t BlockSize() const { return blockSize_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void AddSlab();

    size_t blockSize_;
    size_t align_;
    size_t nextSlabBlocks_ = 8;  ///< slabs grow, so a kind made a few times wastes little
    FreeBlock* free_ = nullptr;
    char* unused_ = nullptr;     ///< the newest slab's blocks not handed out yet
    char* unusedEnd_ = nullptr;
    std::vector<void*> slabs_;
    std::mutex mutex_;
};

}  // namespace lumen
