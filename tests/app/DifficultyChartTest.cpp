#include <gtest/gtest.h>

#include <cmath>

#include "app/lib/DifficultyChart.h"

namespace lumen {
namespace {

// The plot's corners, from the chart's margins: 64 left, 24 right, 64 top, 48 bottom.
constexpr int kWidth = 400, kHeight = 300;
constexpr int kLeft = 64, kRight = kWidth - 24, kTop = 64, kBottom = kHeight - 48;

bool IsColour(const DifficultyChart& chart, int x, int y, Color c) {
    const uint8_t* p = &chart.pixels()[(static_cast<size_t>(y) * kWidth + x) * 4];
    auto near = [](uint8_t v, float f) { return std::abs(v - f * 255.0f) <= 8; };
    return near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b);
}

TEST(DifficultyChart, AWinEveryTimeIsAtTheTopAndNeverAtTheBottom) {
    const Color red{0.9f, 0.1f, 0.1f}, blue{0.1f, 0.2f, 0.9f};
    DifficultyChart chart(kWidth, kHeight, nullptr);
    // Red: won every time on the first level, never on the last; blue the other way round.
    ASSERT_TRUE(chart.Write(::testing::TempDir() + "chart.png", "", 1, {{"red", red, {1.0, 0.0}}, {"blue", blue, {0.0, 1.0}}}));
    EXPECT_TRUE(IsColour(chart, kLeft, kTop, red));
    EXPECT_TRUE(IsColour(chart, kRight, kBottom, red));
    EXPECT_TRUE(IsColour(chart, kLeft, kBottom, blue));
    EXPECT_TRUE(IsColour(chart, kRight, kTop, blue));
    EXPECT_TRUE(IsColour(chart, kLeft + 40, kTop + 100, Color::White())) << "the plot is drawn on white";
}

TEST(DifficultyChart, ASingleLevelSitsInTheMiddleAndRatesOutOfRangeStayInThePlot) {
    const Color green{0.1f, 0.7f, 0.3f};
    DifficultyChart chart(kWidth, kHeight, nullptr);
    ASSERT_TRUE(chart.Write(::testing::TempDir() + "one.png", "", 5, {{"g", green, {1.7}}}));
    EXPECT_TRUE(IsColour(chart, (kLeft + kRight) / 2, kTop, green));
}

}  // namespace
}  // namespace lumen
