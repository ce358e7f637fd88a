/*
 * Checks the clock text made from milliseconds and the in-place shuffle of a list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/core/ListExtensions.h"
#include "game/core/MyExtensions.h"

namespace lumen {
namespace {

TEST(FormatTime, Boundaries) {
    // Tenths are cut, not rounded: 83'450 ms is 1 min 23.45 s and reads 01:23.4. Hours appear from
    // 3'600'000 on and wrap to 00 after a day.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00.0"},           {99, "00:00.0"},          {59'999, "00:59.9"},  {60'000, "01:00.0"},
        {83'450, "01:23.4"},      {3'599'999, "59:59.9"},   {3'600'000, "01:00:00.0"},
        {3'723'400, "01:02:03.4"}, {86'400'000, "00:00:00.0"}, {-5, "00:00.0"},
    };
    for (auto [ms, text] : cases) EXPECT_EQ(MyExtensions::FormatTime(ms), text) << ms;
}

TEST(Shuffle, KeepsEveryEntryAndReachesEveryOrder) {
    std::vector<int> one{7};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    ListExtensions::Seed(3);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        ListExtensions::Shuffle(v);
        seen[v]++;
    }
    ASSERT_EQ(seen.size(), 6u);
    // Six orders over 6000 runs average 1000 each; 150 is about five standard deviations.
    for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

}  // namespace
}  // namespace lumen
