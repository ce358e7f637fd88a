#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace lumen::test {
namespace {

class SpriteShapeRenderTest : public GlRenderTest {};

DrawItem Item(SpriteShape shape, Vec2 at, Vec2 size, Color color) {
    DrawItem it;
    it.shape = shape;
    it.transform = Affine2::TRS(at, 0, {1, 1});
    it.size = size;
    it.color = color;
    return it;
}

TEST_F(SpriteShapeRenderTest, CircleIsCrispAndCentred) {
    DrawList world, screen;
    world.Add(Item(SpriteShape::Circle, {0, 0}, {4, 4}, Color(1, 0, 0)));
    Image img = Draw(world, screen, View());
    // 200 px over 10 world units: the disc of radius 2 is 40 px.
    EXPECT_TRUE(IsRed(img.At(100, 100)));
    EXPECT_TRUE(IsRed(img.At(100 + 37, 100)));
    EXPECT_TRUE(IsDark(img.At(100 + 43, 100)));
    EXPECT_TRUE(IsDark(img.At(100 + 30, 100 + 30)));  // outside along the diagonal (42 px away)
    int lit = img.Count(0, 0, 200, 200, IsRed);
    EXPECT_NEAR(lit, 3.14159 * 40 * 40, 3.14159 * 40 * 40 * 0.03);
}

}  // namespace
}  // namespace lumen::test
