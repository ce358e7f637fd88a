#include <gtest/gtest.h>

#include <algorithm>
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

// Batches of round shapes are drawn as one point per sprite, anything else as quads (and
// batches of nothing but plain discs by a program of their own). A rectangle and an icon in
// the corner put every batch back on quads; the round sprites must look the same both ways,
// turned, mirrored, stretched, outlined, softened and added alike.
TEST_F(SpriteShapeRenderTest, RoundShapesLookTheSameAsPointsAndAsQuads) {
    struct Case {
        SpriteShape shape;
        Vec2 at;
        float degrees;
        Vec2 size;
        float thickness = 0, softness = 0;
        bool additive = false;
    };
    const std::vector<Case> mixed = {
        {SpriteShape::Circle, {-3, 3}, 0, {2, 2}},
        {SpriteShape::Circle, {0, 3}, 30, {2.4f, 1.6f}, 0.3f},  // an outlined disc of the shorter side
        {SpriteShape::Ring, {3, 3}, 0, {-2, 2}, 0.4f},
        {SpriteShape::ArcRing, {-3, 0}, 50, {2, 2}, 0.5f},
        {SpriteShape::Glow, {0, 0}, 0, {2.5f, 2.5f}, 0, 3},
        {SpriteShape::Circle, {3, 0}, 0, {1.5f, 1.5f}, 0, 0.4f},
        {SpriteShape::Star, {-3, -3}, 20, {2, -2}},
        {SpriteShape::Polygon, {0, -3}, 10, {2, 2}},
        {SpriteShape::Circle, {2.4f, -2.6f}, 0, {0.2f, 0.2f}},  // a couple of pixels
    };
    const std::vector<Case> discs = {
        {SpriteShape::Circle, {-3, 3}, 0, {2, 2}},
        {SpriteShape::Circle, {0, 3}, 30, {2.4f, -1.6f}},
        {SpriteShape::Circle, {3, 3}, 0, {1.5f, 1.5f}, 0, 0.4f},
        {SpriteShape::Circle, {-2.5f, 0}, 0, {3, 3}, 0, 0, true},
        {SpriteShape::Circle, {-1.5f, 0.5f}, 0, {2, 2}, 0, 0, true},  // adds onto the one before
        {SpriteShape::Circle, {2, -2}, 75, {3, 1}},
        {SpriteShape::Circle, {-3, -3.5f}, 0, {0.2f, 0.2f}},
    };
    auto drawAll = [&](const std::vector<Case>& cases, bool withQuadOnlyShapes) {
        DrawList world, screen;
        for (const Case& c : cases) {
            DrawItem it = Item(c.shape, c.at, c.size, Color(1, 0.6f, 0.2f, 0.8f));
            it.transform = Affine2::TRS(c.at, c.degrees, {1, 1});
            it.params.thickness = c.thickness;
            it.params.softness = c.softness;
            it.params.arc1 = 100;
            it.params.sides = 5;
            it.params.innerRatio = 0.5f;
            if (c.additive) it.blend = BlendMode::Additive;
            world.Add(it);
        }
        if (withQuadOnlyShapes) {
            world.Add(Item(SpriteShape::Rect, {4.5f, -4.5f}, {0.5f, 0.5f}, Color::White()));
            DrawItem icon = Item(SpriteShape::Icon, {4.5f, -4.5f}, {0.5f, 0.5f}, Color::White());
            icon.icon = SpriteIcon::Check;
            world.Add(icon);
        }
        return Draw(world, screen, View());
    };
    for (const auto* cases : {&mixed, &discs}) {
        SCOPED_TRACE(cases == &mixed ? "every round shape" : "plain discs");
        const Image points = drawAll(*cases, false), quads = drawAll(*cases, true);
        int lit = 0, differing = 0, worst = 0;
        for (int y = 0; y < points.height; ++y)
            for (int x = 0; x < points.width; ++x) {
                if (x >= 180 && y >= 180) continue;  // the rectangle and the icon
                const Pixel a = points.At(x, y), b = quads.At(x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                lit += IsLit(a) ? 1 : 0;
                differing += d > 0 ? 1 : 0;
                worst = std::max(worst, d);
            }
        EXPECT_GT(lit, 2000);
        EXPECT_LE(worst, 2) << "rounding aside, the same colours";
        EXPECT_LE(differing, lit / 20);
    }
}

}  // namespace
}  // namespace lumen::test
