#include "engine/render/DrawList.h"

#include <algorithm>

namespace lumen {

DrawItem& DrawList::Add(const DrawItem& item) {
    sortedValid_ = false;
    items_.push_back(item);
    return items_.back();
}

void DrawList::Clear() {
    items_.clear();
    sorted_.clear();
    sortedValid_ = false;
}

const std::vector<uint32_t>& DrawList::SortedOrder(bool groupTiesByProgram) {
    if (sortedValid_ && sortedGrouped_ == groupTiesByProgram) return sorted_;
    sorted_.resize(items_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    // Masks go first whatever their layer: they only shape what the others show.
    auto before = [this, groupTiesByProgram](uint32_t x, uint32_t y) {
        const DrawItem& a = items_[x];
        const DrawItem& b = items_[y];
        if (a.isMask != b.isMask) return a.isMask;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return groupTiesByProgram && !UsesExtendedProgram(a.shape) && UsesExtendedProgram(b.shape);
    };
    // Crowds often arrive in order already; a stable sort would still merge them over and over.
    if (!std::is_sorted(sorted_.begin(), sorted_.end(), before)) std::stable_sort(sorted_.begin(), sorted_.end(), before);
    sortedValid_ = true;
    sortedGrouped_ = groupTiesByProgram;
    return sorted_;
}

}  // namespace lumen
