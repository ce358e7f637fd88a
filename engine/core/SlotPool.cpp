/*
 * Hands out equal blocks, reusing the most recently freed one first, then the next unused block of
 * the newest slab, and adding a slab only when both run out. A free block holds the list link in
 * its own first bytes. Allocate and Free take the mutex, and AddSlab relies on Allocate holding
 * it.
 */
#include "engine/core/SlotPool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LUMEN_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LUMEN_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define LUMEN_POOL_POISON(p, n) ((void)(p), (void)(n))
#define LUMEN_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace lumen {
namespace {

constexpr size_t CacheLine = 64;
constexpr size_t MaxSlabBytes = size_t{256} << 10;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

// The size is rounded up to a multiple of the alignment so that neighbours in a slab stay aligned:
// size 100 with align 8 gives 128-byte blocks aligned to 64.
SlotPool::SlotPool(size_t size, size_t align)
    : blockSize_(RoundUp(std::max(size, sizeof(FreeBlock)), std::max({align, CacheLine, alignof(FreeBlock)}))),
      align_(std::max({align, CacheLine, alignof(FreeBlock)})) {}

SlotPool::~SlotPool() {
    for (void* slab : slabs_) ::operator delete(slab, std::align_val_t(align_));
}

void SlotPool::AddSlab() {
    // Slabs of 128-byte blocks hold 8, 16, 32 and so on up to 2048; a block above the byte cap
    // gets a slab of its own.
    const size_t blocks = std::max<size_t>(1, std::min(nextSlabBlocks_, MaxSlabBytes / blockSize_));
    nextSlabBlocks_ = blocks * 2;
    char* slab = static_cast<char*>(::operator new(blocks * blockSize_, std::align_val_t(align_)));
    slabs_.push_back(slab);
    // Handed out from the front as needed, never threaded ahead: pages of a new slab that no
    // block has reached yet stay untouched, so they cost no resident memory.
    unused_ = slab;
    unusedEnd_ = slab + blocks * blockSize_;
    LUMEN_POOL_POISON(slab, blocks * blockSize_);
}

void* SlotPool::Allocate() {
    std::lock_guard lock(mutex_);
    void* block;
    if (free_) {
        // The link lies inside the poisoned block, so access must be restored before reading next.
        LUMEN_POOL_UNPOISON(free_, blockSize_);
        block = free_;
        free_ = free_->next;
    } else {
        if (unused_ == unusedEnd_) AddSlab();
        block = unused_;
        unused_ += blockSize_;
        LUMEN_POOL_UNPOISON(block, blockSize_);
    }
    return block;
}

void SlotPool::Free(void* p) {
    if (!p) return;
    std::lock_guard lock(mutex_);
    auto* block = static_cast<FreeBlock*>(p);
    block->next = free_;
    free_ = block;
    LUMEN_POOL_POISON(block, blockSize_);
}

}  // namespace lumen
