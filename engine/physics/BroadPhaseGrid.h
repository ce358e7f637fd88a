#pragma once
// Uniform-grid broad phase: from a list of world boxes, the pairs whose boxes overlap.
// The cell size follows the median box, so a few huge boxes (an arena disc, a border) do not
// coarsen the grid: boxes spanning many cells are checked against every box instead.
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace lumen {

class BroadPhaseGrid {
public:
    /// Appends to `out` every pair (i, j), i < j, of indices into `boxes` whose boxes overlap
    /// (closed: touching boxes count), each pair once, in no particular order.
    void FindPairs(const std::vector<Rect>& boxes, std::vector<std::pair<int, int>>& out);

    float cellSize() const { return cell_; }

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    int CellX(float x) const;
    int CellY(float y) const;

    float cell_ = 1;
    float originX_ = 0, originY_ = 0;
    int cellsX_ = 1, cellsY_ = 1;
    std::vector<float> extents_;
    std::vector<Span> spans_;
    std::vector<int> small_, large_;
    std::vector<int> cellStart_, cellItems_, cursor_;
};

}  // namespace lumen
