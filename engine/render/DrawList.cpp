#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>

namespace lumen {

namespace {

// Where an item goes in draw order: masks first whatever their layer (they only shape what the
// others show), then layer, then order, then (on request) the plain program before the extended one.
struct SortKey {
    int group = 0;  ///< 0 masks, 1 everything else
    int layer = 0;
    int order = 0;
    int program = 0;  ///< 1 extended among ties, when ties are grouped by program
    auto operator<=>(const SortKey&) const = default;
};

SortKey KeyOf(const DrawItem& it, bool groupTiesByProgram) {
    return {it.isMask ? 0 : 1, it.layer, it.order, groupTiesByProgram && UsesExtendedProgram(it.shape) ? 1 : 0};
}

// A frame's items share few keys (one per layer and order in use), so the bucket sort keeps
// them in a small open-addressed table; past this many keys it gives way to a comparison sort.
constexpr size_t MaxBuckets = 256;
constexpr size_t TableSize = 2 * MaxBuckets;

size_t HashOf(const SortKey& k) {
    uint32_t h = static_cast<uint32_t>(k.layer) * 0x9E3779B1u ^ static_cast<uint32_t>(k.order) * 0x85EBCA77u ^
                 static_cast<uint32_t>(k.group * 2 + k.program) * 0xC2B2AE3Du;
    return (h ^ (h >> 15)) & (TableSize - 1);
}

// Only a plain opaque rectangle gives each of its pixels its own colour whatever lies beneath:
// a shaped, soft, outlined, textured, masked or additive item lets some of it through.
bool HidesPass(const DrawItem& it, int width, int height) {
    if (it.isMask || it.mask != MaskInteraction::None || it.blend != BlendMode::Alpha) return false;
    if (it.shape != SpriteShape::Rect || it.icon != SpriteIcon::None || it.texture) return false;
    if (!(it.color.a >= 1) || it.params.thickness > 0 || it.params.softness > 0) return false;
    const Affine2& t = it.transform;
    if (t.b != 0 || t.c != 0) return false;  // turned or sheared
    const float halfWidth = std::abs(t.a * it.size.x) * 0.5f, halfHeight = std::abs(t.d * it.size.y) * 0.5f;
    return t.tx - halfWidth <= 0 && t.tx + halfWidth >= static_cast<float>(width) && t.ty - halfHeight <= 0 &&
           t.ty + halfHeight >= static_cast<float>(height);
}

}  // namespace

DrawItem& DrawList::Add(const DrawItem& item) {
    sortedValid_ = false;
    items_.push_back(item);
    return items_.back();
}

DrawItem& DrawList::AddDefault() {
    sortedValid_ = false;
    return items_.emplace_back();
}

DrawItem* DrawList::AddDefaults(size_t count) {
    sortedValid_ = false;
    const size_t first = items_.size();
    items_.resize(first + count);
    return items_.data() + first;
}

void DrawList::ShrinkTo(size_t size) {
    sortedValid_ = false;
    if (size < items_.size()) items_.resize(size);
}

void DrawList::Clear() {
    items_.clear();
    sorted_.clear();
    sortedValid_ = false;
}

// A stable counting sort: each item falls into the bucket of its key, buckets are laid out in
// key order, and items fill their bucket in submission order. Linear in the items, where a
// comparison sort of a crowd's alternating keys costs n log n every frame.
bool DrawList::SortByBuckets(bool groupTiesByProgram) {
    // All on the stack, sized for the most keys it takes: nothing is allocated per frame.
    std::array<int16_t, TableSize> table;
    table.fill(-1);
    std::array<SortKey, MaxBuckets> keys;  // by first appearance
    std::array<uint32_t, MaxBuckets> counts{};
    size_t keyCount = 0;
    bucketOf_.resize(items_.size());
    SortKey last;
    uint32_t lastBucket = UINT32_MAX;
    for (size_t i = 0; i < items_.size(); ++i) {
        const SortKey k = KeyOf(items_[i], groupTiesByProgram);
        if (lastBucket == UINT32_MAX || !(k == last)) {
            size_t slot = HashOf(k);
            while (table[slot] >= 0 && !(keys[static_cast<size_t>(table[slot])] == k)) slot = (slot + 1) & (TableSize - 1);
            if (table[slot] < 0) {
                if (keyCount == MaxBuckets) return false;
                table[slot] = static_cast<int16_t>(keyCount);
                keys[keyCount++] = k;
            }
            last = k;
            lastBucket = static_cast<uint32_t>(table[slot]);
        }
        bucketOf_[i] = lastBucket;
        counts[lastBucket]++;
    }
    std::array<uint32_t, MaxBuckets> byKey;
    for (uint32_t b = 0; b < keyCount; ++b) byKey[b] = b;
    std::sort(byKey.begin(), byKey.begin() + keyCount, [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    std::array<uint32_t, MaxBuckets> next;
    uint32_t start = 0;
    for (size_t j = 0; j < keyCount; ++j) {
        next[byKey[j]] = start;
        start += counts[byKey[j]];
    }
    sorted_.resize(items_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[next[bucketOf_[i]]++] = i;
    return true;
}

const std::vector<uint32_t>& DrawList::SortedOrder(bool groupTiesByProgram) {
    if (sortedValid_ && sortedGrouped_ == groupTiesByProgram) return sorted_;
    sortedValid_ = true;
    sortedGrouped_ = groupTiesByProgram;
    if (SortByBuckets(groupTiesByProgram)) return sorted_;
    sorted_.resize(items_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    auto before = [this, groupTiesByProgram](uint32_t x, uint32_t y) {
        return KeyOf(items_[x], groupTiesByProgram) < KeyOf(items_[y], groupTiesByProgram);
    };
    // Many distinct keys (a long list of UI orders) often arrive in order already.
    if (!std::is_sorted(sorted_.begin(), sorted_.end(), before)) std::stable_sort(sorted_.begin(), sorted_.end(), before);
    return sorted_;
}

size_t DrawList::TopCover(int width, int height) {
    const std::vector<uint32_t>& order = SortedOrder();
    for (size_t pos = order.size(); pos-- > 0;)
        if (HidesPass(items_[order[pos]], width, height)) return pos;
    return NoCover;
}

}  // namespace lumen
