#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/Random.h"

namespace lumen {
namespace {

// Authored ranges reach the helpers unchecked by the generator itself; the widest ones used
// to overflow (the span of INT_MIN..INT_MAX does not fit an int, nor -FLT_MAX..FLT_MAX a float).
TEST(Random, WideRangesStayInsideTheirEnds) {
    const struct {
        int min, maxExclusive;
    } ints[] = {{INT_MIN, INT_MAX}, {INT_MIN, 0}, {-1, INT_MAX}, {-5, 5}};
    Random rng(3);
    for (const auto& c : ints) {
        bool below = false, above = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = rng.RangeInt(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            const long long mid = (static_cast<long long>(c.min) + c.maxExclusive) / 2;
            (v < mid ? below : above) = true;
        }
        EXPECT_TRUE(below && above) << c.min << ".." << c.maxExclusive << " uses its whole span";
    }
    const struct {
        float min, max;
    } floats[] = {{-FLT_MAX, FLT_MAX}, {-1e38f, 3e38f}, {0, FLT_MAX}, {-2, 3}};
    for (const auto& c : floats) {
        for (int i = 0; i < 2000; ++i) {
            const float v = rng.Range(c.min, c.max);
            ASSERT_TRUE(std::isfinite(v)) << c.min << ".." << c.max;
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
        }
    }
}

TEST(Random, EmptyOrOneValueRangesGiveTheirStart) {
    Random rng(1);
    EXPECT_EQ(rng.RangeInt(7, 7), 7);
    EXPECT_EQ(rng.RangeInt(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    EXPECT_EQ(rng.RangeInt(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(rng.Range(3.0f, -3.0f), 3.0f);
}

}  // namespace
}  // namespace lumen
