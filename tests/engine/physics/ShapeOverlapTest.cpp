/*
 * Checks ShapeOverlap on hand-built shapes, without an engine or a scene. CircleAt(), BoxAt() and
 * EdgeThrough() fill in the fields for their kind of shape, and the table pairs such shapes with
 * the expected answer. Circles and boxes count as filled, an edge as nothing but its line, widened
 * by its radius. Several neighbouring cases differ slightly, on either side of the point where the
 * answer flips.
 */
#include "engine/physics/ShapeOverlap.h"

#include <gtest/gtest.h>

#include <string>

namespace lumen {
namespace {

ColliderShape CircleAt(Vec2 c, float r) {
    ColliderShape s;
    s.kind = ShapeKind::Circle;
    s.center = c;
    s.radius = r;
    return s;
}

ColliderShape BoxAt(Vec2 c, Vec2 size, float degrees) {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    s.halfSize = size * 0.5f;
    // The half sizes are measured along these axes, so at 90 degrees the x size runs upwards: {4,
    // 1} covers |x| <= 0.5 and |y| <= 2.
    s.axisX = Vec2::FromAngle(degrees);
    s.axisY = Vec2::FromAngle(degrees + 90);
    return s;
}

// The points form an open line; a closed outline repeats its first point at the end, as Square
// does.
ColliderShape EdgeThrough(std::vector<Vec2> points, float radius = 0) {
    ColliderShape s;
    s.kind = ShapeKind::Edge;
    s.points = std::move(points);
    s.radius = radius;
    return s;
}

struct OverlapCase {
    const char* name;
    ColliderShape a, b;
    bool overlap;
};

class ShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlapTest, MatchesTheGeometry) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(ShapeOverlap::Shapes(c.a, c.b), c.overlap);
    EXPECT_EQ(ShapeOverlap::Shapes(c.b, c.a), c.overlap) << "symmetric";
}

// Two units wide, from -1 to 1 on both axes. Square is a hollow outline at +-2 around it.
const ColliderShape UnitBox = BoxAt({0, 0}, {2, 2}, 0);
const ColliderShape Square = EdgeThrough({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}});

// Circles whose distance equals the sum of their radii count as touching. A centre at (1.6, 1.6)
// is 0.85 from the box corner (1, 1), beyond the radius 0.8, while (1.5, 1.5) is 0.71 away. Along
// the diagonal that corner lies at 1.41; the diamond at (2, 2) starts at 2.83 - 1 = 1.83, the one
// at (1.6, 1.6) at 1.26. The line past the corner misses it by 1.06, so a radius of 1.1 reaches
// it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"CirclesApart", CircleAt({0, 0}, 1), CircleAt({2.01f, 0}, 1), false},
        OverlapCase{"CirclesTouching", CircleAt({0, 0}, 1), CircleAt({2, 0}, 1), true},
        OverlapCase{"CircleInsideCircle", CircleAt({0, 0}, 3), CircleAt({0.5f, 0}, 0.2f), true},
        // Near a corner the bounding boxes overlap but the circle misses the box.
        OverlapCase{"CircleOffBoxCorner", CircleAt({1.6f, 1.6f}, 0.8f), UnitBox, false},
        OverlapCase{"CircleOnBoxCorner", CircleAt({1.5f, 1.5f}, 0.8f), UnitBox, true},
        OverlapCase{"CircleInsideBox", CircleAt({0.2f, 0}, 0.1f), UnitBox, true},
        OverlapCase{"CircleBesideTurnedBox", CircleAt({1.2f, 0}, 0.5f), BoxAt({0, 0}, {4, 1}, 90), false},
        OverlapCase{"CircleOnTurnedBoxLength", CircleAt({0, 1.9f}, 0.5f), BoxAt({0, 0}, {4, 1}, 90), true},
        OverlapCase{"BoxesSideBySide", UnitBox, BoxAt({2.01f, 0}, {2, 2}, 0), false},
        OverlapCase{"BoxInsideBox", UnitBox, BoxAt({0, 0}, {0.5f, 0.5f}, 30), true},
        // A diamond whose bounds overlap the box, separated only along the diamond's own axis.
        OverlapCase{"DiamondOffBoxCorner", UnitBox, BoxAt({2, 2}, {2, 2}, 45), false},
        OverlapCase{"DiamondOnBoxCorner", UnitBox, BoxAt({1.6f, 1.6f}, {2, 2}, 45), true},
        OverlapCase{"CircleInsideRing", CircleAt({0, 0}, 1), Square, false},
        OverlapCase{"CircleCrossingRing", CircleAt({2, 0.5f}, 0.3f), Square, true},
        OverlapCase{"CircleOutsideRing", CircleAt({3, 0}, 0.5f), Square, false},
        OverlapCase{"CircleNearThickLine", CircleAt({0, 1.2f}, 0.5f), EdgeThrough({{-1, 0}, {1, 0}}, 0.8f), true},
        OverlapCase{"CircleNearBareLine", CircleAt({0, 1.2f}, 0.5f), EdgeThrough({{-1, 0}, {1, 0}}), false},
        // The segment crosses the box with both ends outside it.
        OverlapCase{"LineThroughBox", UnitBox, EdgeThrough({{-3, 0.5f}, {3, -0.5f}}), true},
        OverlapCase{"LinePastBoxCorner", UnitBox, EdgeThrough({{0.5f, 3}, {3, 0.5f}}), false},
        OverlapCase{"ThickLinePastBoxCorner", UnitBox, EdgeThrough({{0.5f, 3}, {3, 0.5f}}, 1.1f), true},
        OverlapCase{"BoxInsideRing", UnitBox, Square, false},
        OverlapCase{"TurnedBoxCrossingRing", BoxAt({2, 0}, {1, 1}, 30), Square, true},
        OverlapCase{"EdgesNeverTouch", Square, EdgeThrough({{-3, 0}, {3, 0}}), false},
        OverlapCase{"OnePointEdgeIsNoLine", CircleAt({0, 0}, 1), EdgeThrough({{0, 0}}), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeOverlapPointTest, FilledShapesContainTheirInsideAnEdgeOnlyItsLine) {
    // Offset by 0.7 on both axes the point is 0.99 from the centre; by 0.75 it is 1.06.
    EXPECT_TRUE(ShapeOverlap::ContainsPoint(CircleAt({1, 1}, 1), {1.7f, 1.7f}));
    EXPECT_FALSE(ShapeOverlap::ContainsPoint(CircleAt({1, 1}, 1), {1.75f, 1.75f}));
    const ColliderShape turned = BoxAt({0, 0}, {4, 1}, 90);
    EXPECT_TRUE(ShapeOverlap::ContainsPoint(turned, {0.4f, 1.9f}));
    EXPECT_FALSE(ShapeOverlap::ContainsPoint(turned, {1.9f, 0.4f}));
    EXPECT_FALSE(ShapeOverlap::ContainsPoint(Square, {0, 0}));
    EXPECT_TRUE(ShapeOverlap::ContainsPoint(EdgeThrough(Square.points, 0.1f), {2.05f, 0}));
}

}  // namespace
}  // namespace lumen
