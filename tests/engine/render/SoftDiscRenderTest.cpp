#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/DrawList.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace lumen::test {
namespace {

class SoftDiscRenderTest : public GlRenderTest {
protected:
    GlRenderDevice* Gl() { return dynamic_cast<GlRenderDevice*>(&renderer->device()); }
};

// A batch of plain discs looks the same whether the driver draws it or the engine's own disc
// rasteriser does: turned, mirrored, squashed, softened and translucent discs piled over
// each other and over the background, some reaching past the window's edges.
TEST_F(SoftDiscRenderTest, LooksTheSameAsTheDriversDiscs) {
    ASSERT_NE(Gl(), nullptr);
    struct Case {
        const char* name;
        float spread;  ///< how far from the middle the discs' centres go, in world units
    };
    for (const Case& c : {Case{"inside the window", 4.0f}, Case{"across its edges", 5.6f}}) {
        SCOPED_TRACE(c.name);
        auto draw = [&](size_t softFrom) {
            Gl()->SetSoftDiscsFrom(softFrom);
            DrawList world, screen;
            for (int i = 0; i < 300; ++i) {
                DrawItem it;
                it.shape = SpriteShape::Circle;
                const Vec2 at{c.spread * (((i * 37) % 101) / 50.0f - 1), c.spread * (((i * 61) % 103) / 51.0f - 1)};
                const Vec2 scale = i % 4 == 1 ? Vec2{1.6f, 1} : Vec2{1, 1};  // turned, these draw ellipses
                it.transform = Affine2::TRS(at, static_cast<float>((i * 23) % 180), scale);
                const float d = 0.3f + ((i * 13) % 17) / 10.0f;
                it.size = {d * (i % 4 == 0 ? 2.0f : 1.0f), i % 5 == 0 ? -d : d};
                it.color = Color((i % 3) / 2.0f, ((i + 1) % 4) / 3.0f, (i % 7) / 6.0f, 0.25f + (i % 4) * 0.25f);
                it.params.softness = i % 6 == 0 ? 0.3f : 0.0f;
                world.Add(it);
            }
            CameraView view = View();
            view.clearColor = Color(0.2f, 0.3f, 0.5f);
            return Draw(world, screen, view);
        };
        const uint64_t before = Gl()->SoftDiscsDrawn();
        const Image driver = draw(0), own = draw(1);
        EXPECT_EQ(Gl()->SoftDiscsDrawn() - before, 300u) << "the second frame is the engine's";
        int differing = 0, worst = 0;
        for (int y = 0; y < own.height; ++y)
            for (int x = 0; x < own.width; ++x) {
                const Pixel a = driver.At(x, y), b = own.At(x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                differing += d > 1 ? 1 : 0;
                worst = std::max(worst, d);
            }
        // The driver rounds to bytes after every disc, the engine once at the end.
        EXPECT_LE(worst, 3) << "rounding aside, the same colours";
        EXPECT_LE(differing, own.width * own.height / 100);
    }
}

// Only batches big enough to gain, and free of added light, are taken from the driver: an
// added disc saturates against what is already in the target, which the layer never sees.
TEST_F(SoftDiscRenderTest, TakesOnlyLargeBatchesWithoutAddedLight) {
    ASSERT_NE(Gl(), nullptr);
    struct Case {
        const char* name;
        size_t from;
        int discs;
        bool oneAdded;
        bool taken;
    };
    const Case cases[] = {
        {"large enough", 50, 60, false, true},
        {"too small", 50, 40, false, false},
        {"one disc adds light", 50, 60, true, false},
        {"the path is off", 0, 60, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gl()->SetSoftDiscsFrom(c.from);
        DrawList world, screen;
        for (int i = 0; i < c.discs; ++i) {
            DrawItem it;
            it.shape = SpriteShape::Circle;
            it.transform = Affine2::TRS({i * 0.1f - 3, 0}, 0, {1, 1});
            it.size = {1, 1};
            it.color = Color(1, 0.5f, 0.2f, 0.8f);
            if (c.oneAdded && i == c.discs / 2) it.blend = BlendMode::Additive;
            world.Add(it);
        }
        const uint64_t before = Gl()->SoftDiscsDrawn();
        const Image img = Draw(world, screen, View());
        EXPECT_EQ(Gl()->SoftDiscsDrawn() - before, c.taken ? static_cast<uint64_t>(c.discs) : 0u);
        EXPECT_GT(img.Count(0, 0, img.width, img.height, IsLit), 1000) << "drawn either way";
    }
}

}  // namespace
}  // namespace lumen::test
