/*
 * Compares the pairs found by the grid with those of a plain search over all boxes, for random
 * crowds of different density and size. Both helpers return sets of index pairs, so the order in
 * which the grid finds them does not matter. Each crowd is tried without filters, with three
 * groups, and with one group that ignores itself.
 */
#include "engine/physics/BroadPhaseGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace lumen {
namespace {

using PairSet = std::set<std::pair<int, int>>;

using Filters = std::vector<BroadPhaseGrid::Filter>;

PairSet BruteForce(const std::vector<Rect>& boxes, const Filters& filters = {}) {
    PairSet out;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        for (int j = i + 1; j < static_cast<int>(boxes.size()); ++j) {
            // Looks only at the mask of the lower index, so the filters used here must agree in
            // both directions or the result would depend on box order.
            if (!filters.empty() && !(filters[i].mask & filters[j].bit)) continue;
            const Rect &a = boxes[i], &b = boxes[j];
            // Inclusive comparisons: boxes that only touch, and boxes without width or height,
            // count as overlapping.
            if (a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height)
                out.emplace(i, j);
        }
    return out;
}

PairSet Grid(const std::vector<Rect>& boxes, const Filters& filters = {}) {
    BroadPhaseGrid grid;
    std::vector<std::pair<int, int>> found;
    grid.FindPairs(boxes, filters, found);
    PairSet out(found.begin(), found.end());
    // The set drops repeats, so a pair reported twice makes it smaller than the list.
    EXPECT_EQ(out.size(), found.size()) << "every pair once";
    return out;
}

struct Crowd {
    const char* name;
    int small;
    float field;      ///< side of the square the small boxes are scattered over
    float smallSize;
    int large;        ///< boxes as big as the whole field, and long thin ones
};

class BroadPhaseGridTest : public ::testing::TestWithParam<Crowd> {};

TEST_P(BroadPhaseGridTest, FindsExactlyThePairsOfABruteForceSearch) {
    const Crowd& c = GetParam();
    // A fixed seed, so a failing crowd comes up again on the next run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-c.field / 2, c.field / 2), size(0.2f * c.smallSize, c.smallSize);
    std::vector<Rect> boxes;
    for (int i = 0; i < c.small; ++i) boxes.push_back({pos(rng), pos(rng), size(rng), size(rng)});
    for (int i = 0; i < c.large; ++i) {
        boxes.push_back({-c.field / 2, -c.field / 2, c.field, c.field});
        boxes.push_back({-c.field, pos(rng), 2 * c.field, 0});  // a horizontal line
    }
    // Mixes the large boxes in among the small ones instead of leaving them at the highest
    // indices.
    std::shuffle(boxes.begin(), boxes.end(), rng);
    EXPECT_EQ(Grid(boxes), BruteForce(boxes));

    // Three groups where group 2 ignores itself and group 0 ignores group 1.
    const BroadPhaseGrid::Filter groups[3] = {{1u, ~2u}, {2u, ~1u}, {4u, ~4u}};
    Filters filters;
    // Groups 0 and 1 exclude each other from both sides: mask ~2 misses bit 2 and mask ~1 misses
    // bit 1.
    for (size_t i = 0; i < boxes.size(); ++i) filters.push_back(groups[i % 3]);
    EXPECT_EQ(Grid(boxes, filters), BruteForce(boxes, filters));

    // One group that ignores itself, like a crowd of enemies: nothing pairs.
    const Filters alone(boxes.size(), groups[2]);
    EXPECT_EQ(Grid(boxes, alone), BruteForce(boxes, alone));
}

INSTANTIATE_TEST_SUITE_P(Crowds, BroadPhaseGridTest,
                         ::testing::Values(Crowd{"Sparse", 300, 100, 1, 0}, Crowd{"Dense", 400, 10, 1, 0},
                                           Crowd{"CrowdedCells", 2000, 4, 0.3f, 0},
                                           Crowd{"WithHugeBoxesAndLines", 300, 30, 1, 3},
                                           Crowd{"FarFlungFew", 5, 1e6f, 1, 0}, Crowd{"AllPoints", 200, 5, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BroadPhaseGridEdgeTest, BoxesSharingOnlyAnEdgeArePaired) {
    const std::vector<Rect> boxes{{0, 0, 1, 1}, {1, 0, 1, 1}, {2.5f, 0, 1, 1}};
    // Box 0 ends at x = 1, where box 1 begins; box 1 ends at 2, short of box 2 at 2.5.
    EXPECT_EQ(Grid(boxes), (PairSet{{0, 1}}));
}

}  // namespace
}  // namespace lumen
