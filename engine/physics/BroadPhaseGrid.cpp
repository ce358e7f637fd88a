/*
 * Finds overlapping box pairs with a uniform grid rebuilt on each call. FindPairs picks a cell
 * size from the median box, lays the grid over the moderate boxes, and splits the indices into
 * small_ and large_. Small boxes are sorted into the cells they cover and paired cell by cell;
 * large ones skip the grid and are tested against every small box and the large ones after them.
 * The working vectors are members, so their capacity carries over between calls.
 */
#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace lumen {
namespace {

constexpr int LargeSpanCells = 16;
constexpr int SmallCell = 8;  ///< cells up to this many items are paired directly

// Closed test: a box from 0 to 1 and one from 1 to 2 overlap at their shared edge.
bool BoxesOverlap(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

// With origin 0 and cell 2, x = 5 gives cell 2. Coordinates off the grid clamp to the border
// cells; clamping keeps their order, so overlapping boxes that stick out still share a cell.
int BroadPhaseGrid::CellX(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - originX_) / cell_)), 0, cellsX_ - 1);
}

int BroadPhaseGrid::CellY(float y) const {
    return std::clamp(static_cast<int>(std::floor((y - originY_) / cell_)), 0, cellsY_ - 1);
}

void BroadPhaseGrid::FindPairs(const std::vector<Rect>& boxes, const std::vector<Filter>& filters,
                               std::vector<std::pair<int, int>>& out) {
    const int n = static_cast<int>(boxes.size());
    // The early return leaves out and the cell size of the previous call untouched.
    if (n < 2) return;
    const bool filtered = filters.size() == boxes.size();
    // If the filter list does not match the boxes in length, every box gets the default filter,
    // which pairs with everything.
    auto filterOf = [&](int i) { return filtered ? filters[i] : Filter{}; };

    extents_.resize(n);
    for (int i = 0; i < n; ++i) extents_[i] = std::max(boxes[i].width, boxes[i].height);
    // nth_element puts only the median in place, cheaper than a full sort: extents 1, 50, 2, 1
    // give index 2, value 2.
    std::nth_element(extents_.begin(), extents_.begin() + n / 2, extents_.end());
    // The floor keeps the divisions by cell_ finite when most boxes are points.
    cell_ = std::max(extents_[n / 2], 1e-3f);

    // Grid over the boxes that are not much bigger than a cell.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Rect& b : boxes) {
        if (std::max(b.width, b.height) > 4 * cell_) continue;
        minX = std::min(minX, b.x);
        minY = std::min(minY, b.y);
        maxX = std::max(maxX, b.x + b.width);
        maxY = std::max(maxY, b.y + b.height);
    }
    if (minX > maxX) minX = maxX = minY = maxY = 0;
    originX_ = minX;
    originY_ = minY;
    // Caps the grid's memory when boxes lie far apart. With 100 boxes the cap is 1024, so a 64 by
    // 64 grid has four times too many cells and its cells grow by 2 * 1.01.
    const double maxCells = std::max(1024.0, 4.0 * n);
    double wide = std::floor((maxX - minX) / cell_) + 1, high = std::floor((maxY - minY) / cell_) + 1;
    if (wide * high > maxCells) {
        cell_ *= static_cast<float>(std::sqrt(wide * high / maxCells)) * 1.01f;
        wide = std::floor((maxX - minX) / cell_) + 1;
        high = std::floor((maxY - minY) / cell_) + 1;
    }
    // One axis can still exceed the cap: a single row of 1,000,000 cells shrinks only about 31.6
    // times. The excess columns fold into the last one through the clamp in CellX.
    cellsX_ = static_cast<int>(std::min(wide, maxCells));
    cellsY_ = static_cast<int>(std::min(high, maxCells));

    small_.clear();
    large_.clear();
    spans_.resize(n);
    for (int i = 0; i < n; ++i) {
        const Rect& b = boxes[i];
        const float spanX = std::floor((b.x + b.width) / cell_) - std::floor(b.x / cell_) + 1;
        const float spanY = std::floor((b.y + b.height) / cell_) - std::floor(b.y / cell_) + 1;
        if (spanX * spanY > LargeSpanCells) {
            large_.push_back(i);
            continue;
        }
        spans_[i] = {CellX(b.x), CellY(b.y), CellX(b.x + b.width), CellY(b.y + b.height)};
        small_.push_back(i);
    }

    // Counting sort of the small boxes into their cells; each entry carries its box so a
    // cell's pairs are tested from contiguous memory.
    const int cells = cellsX_ * cellsY_;
    // Counts go one slot to the right, so the running sum turns them into start offsets: counts 2,
    // 0, 1 become 0, 2, 2, 3, and the final entry is the total.
    cellStart_.assign(cells + 1, 0);
    for (int i : small_) {
        const Span& s = spans_[i];
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) cellStart_[y * cellsX_ + x + 1]++;
    }
    for (int c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    cellItems_.resize(cellStart_[cells]);
    // The write positions are a copy because cellStart_ must keep the cell limits for the pairing
    // loop.
    cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int i : small_) {
        const Span& s = spans_[i];
        const Rect& b = boxes[i];
        const Filter f = filterOf(i);
        const Item item{b.x, b.y, b.x + b.width, b.y + b.height, i, s.x0, s.y0, f.bit, f.mask};
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) cellItems_[cursor_[y * cellsX_ + x]++] = item;
    }

    for (int c = 0; c < cells; ++c) {
        const int begin = cellStart_[c], end = cellStart_[c + 1];
        const int cx = c % cellsX_, cy = c / cellsX_;
        // A pair sharing several cells is reported only from the cell holding the lower corner
        // of the overlap (cell indices grow with coordinates).
        auto consider = [&](const Item& p, const Item& q) {
            if (p.x0 > q.x1 || q.x0 > p.x1 || p.y0 > q.y1 || q.y0 > p.y1) return;
            // CellX and CellY never decrease, so the larger of the two lowest cells is the cell of
            // the overlap's lower corner, which both boxes cover.
            if (std::max(p.cellX, q.cellX) != cx || std::max(p.cellY, q.cellY) != cy) return;
            out.emplace_back(std::min(p.index, q.index), std::max(p.index, q.index));
        };
        if (end - begin <= SmallCell) {
            for (int a = begin; a < end; ++a)
                for (int b = a + 1; b < end; ++b)
                    if (cellItems_[a].mask & cellItems_[b].bit) consider(cellItems_[a], cellItems_[b]);
            continue;
        }
        // A crowded cell: group its items by filter and pair only groups that may touch, so
        // many items that ignore each other (enemies among enemies) cost no pair tests. A cell
        // of one filter only (the usual crowd) is one group as it stands.
        const bool oneFilter = std::all_of(cellItems_.begin() + begin + 1, cellItems_.begin() + end, [&](const Item& x) {
            return x.bit == cellItems_[begin].bit && x.mask == cellItems_[begin].mask;
        });
        if (!oneFilter) std::sort(cellItems_.begin() + begin, cellItems_.begin() + end, [](const Item& x, const Item& y) {
            return x.bit != y.bit ? x.bit < y.bit : x.mask < y.mask;
        });
        // A closing end entry makes group g run from groups_[g] to groups_[g + 1]: five items of
        // one filter and seven of another give 0, 5, 12 relative to begin.
        groups_.clear();
        for (int a = begin; a < end; ++a)
            if (a == begin || cellItems_[a].bit != cellItems_[a - 1].bit || cellItems_[a].mask != cellItems_[a - 1].mask)
                groups_.push_back(a);
        groups_.push_back(end);
        for (size_t g = 0; g + 1 < groups_.size(); ++g) {
            const Item& gi = cellItems_[groups_[g]];
            // Items within one group meet only if their mask contains their own bit.
            if (gi.mask & gi.bit)
                for (int a = groups_[g]; a < groups_[g + 1]; ++a)
                    for (int b = a + 1; b < groups_[g + 1]; ++b) consider(cellItems_[a], cellItems_[b]);
            for (size_t h = g + 1; h + 1 < groups_.size(); ++h) {
                if (!(gi.mask & cellItems_[groups_[h]].bit)) continue;  // masks are symmetric
                for (int a = groups_[g]; a < groups_[g + 1]; ++a)
                    for (int b = groups_[h]; b < groups_[h + 1]; ++b) consider(cellItems_[a], cellItems_[b]);
            }
        }
    }

    for (size_t a = 0; a < large_.size(); ++a) {
        const int i = large_[a];
        const uint32_t mask = filterOf(i).mask;
        for (int j : small_)
            if ((mask & filterOf(j).bit) && BoxesOverlap(boxes[i], boxes[j])) out.emplace_back(std::min(i, j), std::max(i, j));
        // Starting after a reports each pair of large boxes once.
        for (size_t b = a + 1; b < large_.size(); ++b) {
            const int j = large_[b];
            if ((mask & filterOf(j).bit) && BoxesOverlap(boxes[i], boxes[j])) out.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
}

}  // namespace lumen
