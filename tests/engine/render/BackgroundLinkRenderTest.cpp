#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/DrawList.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace lumen::test {
namespace {

class BackgroundLinkRenderTest : public GlRenderTest {};

DrawItem Item(SpriteShape shape, Vec2 at, Vec2 size, Color color) {
    DrawItem it;
    it.shape = shape;
    it.transform = Affine2::TRS(at, 20, {1, 1});
    it.size = size;
    it.color = color;
    it.params.thickness = 0.4f;
    it.params.arc1 = 120;
    it.params.sides = 5;
    it.params.innerRatio = 0.5f;
    return it;
}

// Batches that each want a program of their own: round shapes alone are drawn as points (plain
// discs by a program of their own), and any other shape puts every batch on quads.
std::vector<DrawItem> RoundShapes() {
    DrawItem glow = Item(SpriteShape::Glow, {3, 3}, {2.5f, 2.5f}, Color(0.3f, 0.5f, 1, 0.8f));
    glow.blend = BlendMode::Additive;
    return {Item(SpriteShape::Circle, {-3, 3}, {2, 2}, Color(1, 0.3f, 0.2f)),
            Item(SpriteShape::Ring, {0, 3}, {2, 2}, Color(0.2f, 1, 0.4f)),
            glow,
            Item(SpriteShape::ArcRing, {0, -3}, {2, 2}, Color(1, 0.7f, 0.3f))};
}

std::vector<DrawItem> PlainDiscs() {
    return {Item(SpriteShape::Circle, {-3, 3}, {2, 2}, Color(1, 0.3f, 0.2f)),
            Item(SpriteShape::Circle, {2, -1}, {3, 1.5f}, Color(0.2f, 1, 0.4f))};
}

std::vector<DrawItem> EveryKind() {
    std::vector<DrawItem> items = RoundShapes();
    DrawItem rounded = Item(SpriteShape::RoundedRect, {-3, 0}, {2.5f, 1.5f}, Color(1, 1, 0.2f));
    rounded.params.cornerRadius = 0.4f;
    DrawItem icon = Item(SpriteShape::Icon, {3, 0}, {2, 2}, Color::White());
    icon.icon = SpriteIcon::Check;
    items.insert(items.end(), {rounded, icon, Item(SpriteShape::Star, {0, 0}, {2, 2}, Color(1, 0.5f, 1)),
                               Item(SpriteShape::Polygon, {-3, -3}, {2, 2}, Color(0.4f, 1, 1))});
    return items;
}

int WorstDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Pixel p = a.At(x, y), q = b.At(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

// A device that links its programs in the background draws a batch with the full program of
// its kind (points stay points) while the batch's own program links, and with that program
// once the links are checked: the pictures are the same throughout.
TEST_F(BackgroundLinkRenderTest, FramesLookTheSameWhileAndAfterProgramsLink) {
    const struct {
        const char* name;
        std::vector<DrawItem> items;
    } scenes[] = {{"round shapes", RoundShapes()}, {"plain discs", PlainDiscs()}, {"every kind", EveryKind()}};
    auto draw = [this](const std::vector<DrawItem>& items) {
        DrawList world, screen;
        for (const DrawItem& it : items) world.Add(it);
        return Draw(world, screen, View());
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.name);
        renderer->DetachDevice();
        renderer->AttachDevice(platform->CreateRenderDevice());
        const Image reference = draw(scene.items);
        ASSERT_GT(reference.Count(0, 0, reference.width, reference.height, IsLit), 1000);

        renderer->DetachDevice();
        auto device = platform->CreateRenderDevice();
        auto* gl = dynamic_cast<GlRenderDevice*>(device.get());
        ASSERT_NE(gl, nullptr);
        gl->LinkInBackground(true);
        renderer->AttachDevice(std::move(device));
        EXPECT_LE(WorstDifference(draw(scene.items), reference), 2) << "while the programs link";
        Image later;
        for (int frame = 0; frame < 40; ++frame) later = draw(scene.items);
        EXPECT_EQ(WorstDifference(later, reference), 0) << "with the programs linked";
    }
}

}  // namespace
}  // namespace lumen::test
