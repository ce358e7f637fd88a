/*
 * Checks the block pool by filling each block it hands out with a byte tied to its owner and
 * reading that byte back later. Single-threaded tests take thousands of blocks of several sizes,
 * or free half of them and watch where the next ones come from. The last test has four threads
 * share one pool with no lock of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/SlotPool.h"

namespace lumen {
namespace {

// Each live block is filled with its own byte; a block handed out twice, or blocks that
// overlap, show up as a neighbour's byte.
void Fill(void* p, size_t size, int i) { std::memset(p, i & 0xff, size); }
bool Holds(const void* p, size_t size, int i) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    return std::all_of(bytes, bytes + size, [&](unsigned char b) { return b == (i & 0xff); });
}

TEST(SlotPool, BlocksAreAlignedDisjointAndKeepTheirBytesAcrossManySlabs) {
    const struct {
        size_t size, align;
    } kinds[] = {{1, 1}, {40, 8}, {64, 16}, {100, 128}, {5000, 64}};
    for (const auto& k : kinds) {
        SlotPool pool(k.size, k.align);
        EXPECT_GE(pool.BlockSize(), k.size);
        std::vector<void*> blocks;
        for (int i = 0; i < 3000; ++i) {
            void* p = pool.Allocate();
            // The pool must align to 64 even when asked for less, so the 1-byte kind is held to 64
            // and the 100-byte kind to 128.
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % std::max<size_t>(k.align, 64), 0u) << k.size << "/" << k.align;
            Fill(p, k.size, i);
            blocks.push_back(p);
        }
        // Checked only once all blocks are filled, so a later fill that spilled into an earlier
        // block is caught.
        for (size_t i = 0; i < blocks.size(); ++i) ASSERT_TRUE(Holds(blocks[i], k.size, static_cast<int>(i))) << k.size;
        for (void* p : blocks) pool.Free(p);
    }
}

TEST(SlotPool, FreedBlocksAreReusedAndLiveOnesNeverHandedOut) {
    SlotPool pool(48, 8);
    std::vector<void*> live, freed;
    for (int i = 0; i < 1000; ++i) (i % 2 ? freed : live).push_back(pool.Allocate());
    for (void* p : freed) pool.Free(p);
    const std::set<void*> freedSet(freed.begin(), freed.end()), liveSet(live.begin(), live.end());
    // Takes exactly as many blocks as were freed, 500, so each one can come from the freed set.
    for (size_t i = 0; i < freed.size(); ++i) {
        void* p = pool.Allocate();
        EXPECT_TRUE(freedSet.count(p)) << "a freed block serves before a new slab";
        EXPECT_FALSE(liveSet.count(p));
    }
    pool.Free(nullptr);  // like delete: nothing to give back
    EXPECT_FALSE(liveSet.count(pool.Allocate()));
}

TEST(SlotPool, ThreadsAllocatingAndFreeingAtOnceNeverShareABlock) {
    SlotPool pool(32, 8);
    bool shared = false;
    std::vector<std::thread> threads;
    // One char per thread rather than vector<bool>, whose packed bits would make writes by
    // different threads race.
    std::vector<char> failed(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::vector<void*> mine;
            for (int round = 0; round < 2000; ++round) {
                for (int i = 0; i < 8; ++i) {
                    mine.push_back(pool.Allocate());
                    Fill(mine.back(), 32, t + 1);
                }
                for (void* p : mine)
                    if (!Holds(p, 32, t + 1)) failed[t] = 1;
                // Freed only after all eight were checked, since another thread may fill a block
                // as soon as it is back.
                for (void* p : mine) pool.Free(p);
                mine.clear();
            }
        });
    for (auto& th : threads) th.join();
    for (char f : failed) shared = shared || f;
    EXPECT_FALSE(shared);
}

}  // namespace
}  // namespace lumen
