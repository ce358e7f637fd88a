#include <gtest/gtest.h>

#include <cstdlib>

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

// Every shape and icon draws something inside its quad and nothing outside it. A shader
// branch that returns nothing, or a distance with the wrong sign, fails here.
TEST_F(SpriteShapeRenderTest, EveryShapeAndIconStaysInsideItsQuad) {
    struct Case {
        SpriteShape shape;
        SpriteIcon icon;
    };
    std::vector<Case> cases;
    for (int s = 0; s <= static_cast<int>(SpriteShape::Icon); ++s)
        if (static_cast<SpriteShape>(s) != SpriteShape::Icon) cases.push_back({static_cast<SpriteShape>(s), SpriteIcon::None});
    for (int i = 1; i < static_cast<int>(SpriteIcon::Count); ++i) cases.push_back({SpriteShape::Icon, static_cast<SpriteIcon>(i)});

    for (const Case& c : cases) {
        DrawList world, screen;
        DrawItem it = Item(c.shape, {0, 0}, {6, 6}, Color::White());
        it.icon = c.icon;
        it.params.cornerRadius = 0.5f;
        it.params.thickness = 0.6f;
        it.params.arc1 = 90;
        world.Add(it);
        Image img = Draw(world, screen, View());
        // 6 units at 20 px per unit: the quad spans [40, 160).
        int inside = img.Count(40, 40, 160, 160, IsLit);
        int total = img.Count(0, 0, 200, 200, IsLit);
        SCOPED_TRACE("shape " + std::to_string(static_cast<int>(c.shape)) + " icon " + std::to_string(static_cast<int>(c.icon)));
        EXPECT_GT(inside, 300);
        EXPECT_LT(inside, 120 * 120 * 0.8);  // an outline or a shape, not a filled box
        EXPECT_LE(total - inside, 0) << "pixels outside the quad";
        if (const char* dir = std::getenv("LUMEN_RENDER_DUMP")) {
            renderer->SaveScreenshot(std::string(dir) + "/shape_" + std::to_string(static_cast<int>(c.shape)) + "_" +
                                     std::to_string(static_cast<int>(c.icon)) + ".png");
        }
    }
}

}  // namespace
}  // namespace lumen::test
