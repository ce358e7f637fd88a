#pragma once
// Uniform-grid broad phase: from a list of world boxes, the pairs whose boxes overlap.
// The cell size follows the median box, so a few huge boxes (an arena disc, a border) do not
// coarsen the grid: boxes spanning many cells are checked against every box instead.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace lumen {

class BroadPhaseGrid {
public:
    /// Which boxes may pair: i and j pair only if filters[i].mask has filters[j].bit (the
    /// masks are expected to be symmetric).
    struct Filter {
        uint32_t bit = 1;
        uint32_t mask = ~0u;
    };

    /// Appends to `out` every pair (i, j), i < j, of indices into `boxes` whose boxes overlap
    /// (closed: touching boxes count) and whose filters allow it, each pair once, in no
    /// particular order. `filters` is empty (everything pairs) or parallel to `boxes`.
    void FindPairs(const std::vector<Rect>& boxes, const std::vector<Filter>& filters,
                   std::vector<std::pair<int, int>>& out);

    float cellSize() const { return cell_; }

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    struct Item {
        float x0, y0, x1, y1;
        int index;
        int cellX, cellY;  ///< the box's lowest cell
        uint32_t bit, mask;
    };
    int CellX(float x) const;
    int CellY(float y) const;

    float cell_ = 1;
    float originX_ = 0, originY_ = 0;
    int cellsX_ = 1, cellsY_ = 1;
    std::vector<float> extents_;
    std::vector<Span> spans_;
    std::vector<int> small_, large_;
    std::vector<int> cellStart_, cursor_;
    std::vector<Item> cellItems_;
    std::vector<int> groups_;  ///< starts of the filter groups of a crowded cell
};

}  // namespace lumen
