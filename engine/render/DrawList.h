#pragma once
// An ordered collection of DrawItems for one pass (world or screen). Add() keeps the
// submission order as the final tie-breaker, so a UI that submits in hierarchy order with one
// layer/order gets sibling order as draw order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawItem.h"

namespace lumen {

class DrawList {
public:
    /// Appends an item; returns it so callers can tweak fields in place (valid until the next Add).
    DrawItem& Add(const DrawItem& item);
    /// Appends a default item to be filled in place (saves building it elsewhere and copying).
    DrawItem& AddDefault();
    /// Appends `count` default items to be filled in place; returns the first (valid until the next Add).
    DrawItem* AddDefaults(size_t count);
    /// Drops the items from `size` on.
    void ShrinkTo(size_t size);
    void Clear();
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    const std::vector<DrawItem>& Items() const { return items_; }

    /// Indices of the items in draw order: (layer, order, submission). With
    /// `groupTiesByProgram`, shapes of the extended program (UsesExtendedProgram) sort after
    /// the plain ones among exact (layer, order) ties so each kind batches together; the world uses it, the screen keeps strict submission order.
    const std::vector<uint32_t>& SortedOrder(bool groupTiesByProgram = false);

    static constexpr size_t NoCover = static_cast<size_t>(-1);
    /// Position in SortedOrder() of the topmost item that hides the whole of a `width` ×
    /// `height` pass (pixels, as the screen list): an opaque, upright, plain rectangle over
    /// all of it. Nothing drawn before it shows but the masks. NoCover when no item does.
    size_t TopCover(int width, int height);

private:
    bool SortByBuckets(bool groupTiesByProgram);

    std::vector<DrawItem> items_;
    std::vector<uint32_t> sorted_;
    std::vector<uint32_t> bucketOf_;  ///< scratch of the bucket sort: each item's bucket
    bool sortedValid_ = false;
    bool sortedGrouped_ = false;
};

}  // namespace lumen
