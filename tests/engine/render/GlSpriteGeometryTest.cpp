/*
 * Checks how sprite batches are split between point and quad vertices, on the CPU data alone,
 * without drawing. Draw items go through SpriteBatcher, and GlSpriteGeometry then turns the
 * resulting pass into runs, points and quads. One test checks which batches become points and how
 * the runs index the two vertex lists. The other builds one sprite both ways and compares, pixel
 * by pixel, the local positions each form yields.
 */
#include "engine/render/gl/GlSpriteGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteBatcher.h"

namespace lumen {
namespace {

constexpr int W = 200, H = 200;  // 20 px per world unit over [-5, 5]

DrawItem Round(SpriteShape shape, Vec2 at, Vec2 size, float degrees = 0) {
    DrawItem it;
    it.shape = shape;
    it.transform = Affine2::TRS(at, degrees, {1, 1});
    it.size = size;
    return it;
}

/// Batches `items` as the renderer would and builds the device's vertices for them.
struct Built {
    // The pass keeps raw pointers into the batcher's results, so the batcher must live as long as
    // the pass and not be rebuilt while the pass is in use.
    SpriteBatcher batcher;
    GlSpriteGeometry geometry;
    SpritePass pass;
    void Build(std::vector<DrawItem> items, float maxPointSize, bool screen = false) {
        DrawList list;
        for (const DrawItem& it : items) list.Add(it);
        // Every texture id resolves to the same device texture.
        batcher.Build(list, [](TextureId) { return DeviceTexture{1}; }, screen);
        CameraView view;
        view.aspect = 1;
        pass.toClip = screen ? SpriteBatcher::ScreenToClip(W, H) : SpriteBatcher::WorldToClip(view);
        pass.yDown = screen;
        pass.instances = batcher.Instances().data();
        pass.instanceCount = batcher.Instances().size();
        pass.batches = batcher.Batches().data();
        pass.batchCount = batcher.Batches().size();
        geometry.Build(pass, W, H, maxPointSize);
    }
};

TEST(GlSpriteGeometryTest, OnlyBatchesOfRoundSpritesThatFitBecomePoints) {
    const DrawItem circle = Round(SpriteShape::Circle, {0, 0}, {1, 1});
    const DrawItem ring = Round(SpriteShape::Ring, {1, 1}, {1, 1}, 40);
    const DrawItem glow = Round(SpriteShape::Glow, {-2, 1}, {2, 1});
    DrawItem masked = circle;
    masked.mask = MaskInteraction::VisibleInsideMask;
    DrawItem mask = Round(SpriteShape::Circle, {0, 0}, {3, 3});
    mask.isMask = true;
    struct Case {
        const char* name;
        std::vector<DrawItem> items;
        float maxPointSize;
        bool screen;
        std::vector<bool> points;  ///< per batch
    };
    // The limits in pixels, at 20 per unit: a centre at x = 5.2 lands on 204, outside the
    // 200-pixel window, although the sprite's left edge at 4.7 is still visible; a size of 8 spans
    // 160, over the limit of 100. Rotation, stretching and mask interaction don't rule points out,
    // but one unsuitable sprite turns its whole batch into quads.
    const Case cases[] = {
        {"round shapes", {circle, ring, glow, masked}, 255, false, {true}},
        {"a rectangle among them", {circle, Round(SpriteShape::Rect, {1, 0}, {1, 1}), ring}, 255, false, {false}},
        {"a centre outside the window", {circle, Round(SpriteShape::Circle, {5.2f, 0}, {1, 1})}, 255, false, {false}},
        {"bigger than the largest point", {circle, Round(SpriteShape::Circle, {0, 0}, {8, 8})}, 100, false, {false}},
        {"no points in this context", {circle, ring}, 0, false, {false}},
        {"a mask stays a quad", {mask, circle}, 255, false, {false, true}},
        {"the screen pass", {Round(SpriteShape::Circle, {100, 100}, {20, 20})}, 255, true, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b;
        b.Build(c.items, c.maxPointSize, c.screen);
        const auto& runs = b.geometry.Runs();
        // Must hold before the loop, which indexes the expected flags by run.
        ASSERT_EQ(runs.size(), c.points.size());
        size_t quads = 0, points = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].points, c.points[i]) << "batch " << i;
            // Points and quads are numbered separately, each from 0, and in sprites rather than
            // vertices. With the mask followed by a circle, the quad run and the point run both
            // start at 0.
            EXPECT_EQ(runs[i].count, b.pass.batches[i].count);
            EXPECT_EQ(runs[i].first, runs[i].points ? points : quads);
            (runs[i].points ? points : quads) += runs[i].count;
        }
        EXPECT_EQ(b.geometry.Points().size(), points);
        // Each quad takes four vertices, each point just one.
        EXPECT_EQ(b.geometry.Quads().size(), quads * 4);
    }
}

// The shader finds a pixel's local position from its offset to the point's centre; on a
// quad it interpolates the corners. Both must agree, and the point's square must hold every
// pixel the quad can colour, for turned, mirrored and stretched sprites alike.
TEST(GlSpriteGeometryTest, APointSeesThePixelsOfItsQuadAtTheSameLocalPositions) {
    struct Case {
        Vec2 size;
        float degrees;
        float softness;
    };
    const Case cases[] = {{{1, 1}, 0, 0}, {{2, 1.2f}, 35, 0}, {{-1.5f, 1.5f}, 120, 0.3f}, {{1, -2}, 200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size.x) + " × " + std::to_string(c.size.y) + " at " + std::to_string(c.degrees));
        DrawItem it = Round(SpriteShape::Circle, {0.3f, -0.2f}, c.size, c.degrees);
        it.params.softness = c.softness;
        // The same sprite in both forms: a maximum point size of 0 forces the quad, 255 allows the
        // point.
        Built quad, point;
        quad.Build({it}, 0);
        point.Build({it}, 255);
        // Stops here if no point was made, since the next line reads the first one.
        ASSERT_TRUE(point.geometry.Runs()[0].points);
        const GlSpriteGeometry::PointVertex& p = point.geometry.Points()[0];
        const auto& corners = quad.geometry.Quads();

        // Window pixel (y up) of a pass-space position, and the quad's window → local map
        // from three of its corners.
        const Affine2& P = quad.pass.toClip;
        auto window = [&](float x, float y) {
            Vec2 clip = P.Apply({x, y});
            return Vec2{(clip.x + 1) * W * 0.5f, (clip.y + 1) * H * 0.5f};
        };
        Vec2 w0 = window(corners[0].posLocal[0], corners[0].posLocal[1]);
        Vec2 w1 = window(corners[1].posLocal[0], corners[1].posLocal[1]);
        Vec2 w2 = window(corners[2].posLocal[0], corners[2].posLocal[1]);
        // Columns are the edges from corner 0 to corners 1 and 2, with corner 0 as origin, so the
        // inverse sends those corners to (0,0), (1,0) and (0,1).
        Affine2 localToWindow{w1.x - w0.x, w1.y - w0.y, w2.x - w0.x, w2.y - w0.y, w0.x, w0.y};
        Affine2 toCorner = localToWindow.Inverse();  // window → (0..1, 0..1) across the quad
        // Local x is taken to change only from corner 0 to 1, and local y only from corner 0 to 2.
        // Being affine, the map also extrapolates to pixels beyond the quad's edges.
        auto quadLocal = [&](Vec2 px) {
            Vec2 t = toCorner.Apply(px);
            return Vec2{corners[0].posLocal[2] + t.x * (corners[1].posLocal[2] - corners[0].posLocal[2]),
                        corners[0].posLocal[3] + t.y * (corners[2].posLocal[3] - corners[0].posLocal[3])};
        };
        const Vec2 centre = window(p.center[0], p.center[1]);
        // misc[3] is read as the full side of the point's square in pixels.
        const float half = p.misc[3] * 0.5f;
        const float radius = std::min(p.half[0], p.half[1]);
        // Softness widens the shape by half its value beyond the radius: 0.3 adds 0.15 units.
        const float reach = radius + 0.5f * (p.half[2] + c.softness);
        int inside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Samples are taken at pixel centres, hence the half-pixel shift.
                const Vec2 px{x + 0.5f, y + 0.5f};
                const Vec2 off{px.x - centre.x, px.y - centre.y};
                const Vec2 local = quadLocal(px);
                const float r = std::hypot(local.x, local.y);
                const bool inSquare = std::fabs(off.x) < half && std::fabs(off.y) < half;
                // Checked one way only: the square may also hold pixels out of the sprite's reach,
                // such as those in its corners.
                if (r < reach) {
                    EXPECT_TRUE(inSquare) << "pixel " << x << "," << y << " the quad can colour lies outside the point";
                }
                if (!inSquare) continue;
                ++inside;
                // toLocal is a 2 × 2 matrix stored by columns. It needs no translation, because
                // the offset is measured from the centre, where the local position is zero.
                const Vec2 fromPoint{p.toLocal[0] * off.x + p.toLocal[2] * off.y, p.toLocal[1] * off.x + p.toLocal[3] * off.y};
                EXPECT_NEAR(fromPoint.x, local.x, 1e-3f);
                EXPECT_NEAR(fromPoint.y, local.y, 1e-3f);
            }
        // Keeps the comparisons from passing on an empty square; even the 1 × 1 sprite covers
        // about 20 × 20 = 400 pixels.
        EXPECT_GT(inside, 100);
    }
}

}  // namespace
}  // namespace lumen
