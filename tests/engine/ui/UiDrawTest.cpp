/*
 * Checks the draw items a canvas produces: their order, pixel position, colour, cropping and
 * masking, for images, labels and translucent panels. Each test builds a small hierarchy, submits
 * the canvas into a draw list and inspects the items by index, so the count is asserted before
 * indexing. The screen is twice the reference size, which makes pixel lengths double the canvas
 * lengths and exposes a missing scale. Fill tests also send raycasts through the router, because
 * the drawn part and the part that takes pointers must agree.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TranslucentPanel.h"
#include "engine/ui/UiRenderer.h"

namespace lumen {
namespace {

using uitest::UiScene;

// Screen-space bounds of an item's quad (window pixels).
Rect ScreenBounds(const DrawItem& it) {
    const Vec2 h = it.size * 0.5f;
    // The quad is centred on its own origin, so its corners are at plus and minus half the size.
    // All four are transformed and compared, since a flip or rotation can make any of them the
    // smallest.
    Vec2 pts[4] = {it.transform.Apply({-h.x, -h.y}), it.transform.Apply({h.x, -h.y}), it.transform.Apply({-h.x, h.y}),
                   it.transform.Apply({h.x, h.y})};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct UiDrawTest : ::testing::Test {
    UiScene ui{3840, 2160};  // two pixels per canvas unit
    DrawList list;
    // Clearing first makes indices start at 0 for each submission, but it also ends the use of
    // item references taken from an earlier one. The 3 is the layer the items are expected to
    // carry.
    size_t Submit() {
        list.Clear();
        return UiRenderer::SubmitCanvas(*ui.canvas, list, 3, nullptr);
    }
};

TEST_F(UiDrawTest, ItemsLandInWindowPixelsInHierarchyOrder) {
    Image& back = ui.Panel("Back", nullptr, {0, 0}, {100, 100}, {200, 100});
    back.color = {1, 0, 0, 1};
    Image& front = ui.Panel("Front", &back.gameObject(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    front.shape = SpriteShape::RoundedRect;
    front.params.cornerRadius = 10;
    ASSERT_EQ(Submit(), 2u);
    const DrawItem& a = list.Items()[0];
    const DrawItem& b = list.Items()[1];
    EXPECT_EQ(a.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(a.layer, 3);
    EXPECT_EQ(a.order, ui.canvas->sortingOrder);
    const Rect r = ScreenBounds(a);  // canvas (0..200, 50..150) → pixels x 0..400, y 2160-300..2160-100
    EXPECT_NEAR(r.x, 0, 1e-2f);
    EXPECT_NEAR(r.y, 1860, 1e-2f);
    EXPECT_NEAR(r.width, 400, 1e-2f);
    EXPECT_NEAR(r.height, 200, 1e-2f);
    // Shape lengths stay in canvas units: the quad's transform carries the scale.
    EXPECT_EQ(b.shape, SpriteShape::RoundedRect);
    // The radius stays 10 although the quad is 100 pixels wide on screen; scaling it here as well
    // would apply the factor twice.
    EXPECT_EQ(b.params.cornerRadius, 10);
    EXPECT_NEAR(ScreenBounds(b).width, 100, 1e-2f);
    // Quad +y points down the screen, as the screen pass expects.
    EXPECT_GT(b.transform.d, 0);
}

TEST_F(UiDrawTest, HorizontalFillDrawsTheShareFromItsOrigin) {
    // The bar covers canvas x 0..400, which is 0..800 in pixels. A quarter is 200 pixels, so
    // filling from the right starts at 600.
    Image& bar = ui.Panel("Energy", nullptr, {0, 0}, {200, 100}, {400, 40});
    bar.fillMethod = ImageFillMethod::Horizontal;
    struct Case { ImageFillOrigin origin; float amount; float x, w; };
    const Case cases[] = {
        {ImageFillOrigin::Left, 0.25f, 0, 200},
        {ImageFillOrigin::Right, 0.25f, 600, 200},
        {ImageFillOrigin::Left, 1.02f, 0, 800},  // a frame's overshoot is drawn full, not wider
    };
    for (const Case& c : cases) {
        bar.fillOrigin = c.origin;
        bar.fillAmount = c.amount;
        ASSERT_EQ(Submit(), 1u);
        EXPECT_NEAR(ScreenBounds(list.Items()[0]).x, c.x, 1e-2f);
        EXPECT_NEAR(ScreenBounds(list.Items()[0]).width, c.w, 1e-2f);
    }
    bar.fillAmount = 0;
    EXPECT_EQ(Submit(), 0u);
    // The empty part takes no pointers either.
    bar.fillAmount = 0.5f;
    bar.fillOrigin = ImageFillOrigin::Left;
    // Half filled from the left, the bar is solid over canvas x 0..200. The point at 100 hits,
    // while 300 misses although it is inside the rectangle.
    EXPECT_NE(ui.router().Raycast(ui.canvas->CanvasToScreen({100, 100})), nullptr);
    EXPECT_EQ(ui.router().Raycast(ui.canvas->CanvasToScreen({300, 100})), nullptr);
}

TEST_F(UiDrawTest, GroupAlphaMultipliesAndInvisibleThingsAreSkipped) {
    Image& panel = ui.Panel("Panel", nullptr, {0, 0}, {100, 100}, {100, 100});
    Image& child = ui.Panel("Child", &panel.gameObject(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    child.color = {1, 1, 1, 0.5f};
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    child.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    ASSERT_EQ(Submit(), 2u);
    EXPECT_NEAR(list.Items()[0].color.a, 0.5f, 1e-5f);
    // Own alpha 0.5, times its own group 0.5, times the parent's group 0.5, gives 0.125. A group
    // also applies to the image on its own object, which is why the panel is at 0.5.
    EXPECT_NEAR(list.Items()[1].color.a, 0.125f, 1e-5f);
    child.gameObject().SetActive(false);
    EXPECT_EQ(Submit(), 1u);
    // The child is already inactive, so this drop to 0 comes from the panel itself: fully
    // transparent items are left out, not drawn with alpha 0.
    panel.gameObject().GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(Submit(), 0u);
}

TEST_F(UiDrawTest, MasksCropRectsAndGlyphsAndMaskTheRest) {
    RectTransform& view = ui.Rect("Viewport", nullptr, {0, 0}, {500, 500}, {200, 200});  // 400..600
    view.gameObject().AddComponent<RectMask>();
    Image& inside = ui.Panel("Inside", &view.gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image& across = ui.Panel("Across", &view.gameObject(), {0.5f, 0.5f}, {100, 0}, {100, 50});  // 550..650
    // Starting from the full texture makes the crop easy to read: 50 of 100 units remain, so the
    // uv width must fall to 0.5. Shrinking the quad alone would squeeze the picture.
    across.uv = {0, 0, 1, 1};
    across.shape = SpriteShape::Textured;
    // Centred on the viewport's top edge, canvas y 575..625, so half of it sticks out. Cropping
    // would change the outline of a rounded shape, so it relies on the mask item, which has to
    // come earlier in the list.
    Image& rounded = ui.Panel("Rounded", &view.gameObject(), {0.5f, 0.5f}, {0, 100}, {100, 50});
    rounded.shape = SpriteShape::RoundedRect;
    ui.Panel("Outside", &view.gameObject(), {0.5f, 0.5f}, {400, 0}, {100, 100});
    ASSERT_EQ(Submit(), 4u);  // the mask, then three drawn; the one outside is dropped
    EXPECT_TRUE(list.Items()[0].isMask);
    EXPECT_NEAR(ScreenBounds(list.Items()[0]).width, 400, 1e-2f);
    // Lies wholly within the viewport at 450..550, so it needs neither a crop nor the mask.
    const DrawItem& in = list.Items()[1];
    EXPECT_EQ(in.mask, MaskInteraction::None);
    const DrawItem& cut = list.Items()[2];
    EXPECT_EQ(cut.mask, MaskInteraction::None);
    EXPECT_NEAR(ScreenBounds(cut).width, 100, 1e-2f);  // 550..600 canvas → 100 px
    EXPECT_NEAR(cut.uv.width, 0.5f, 1e-4f);
    EXPECT_NEAR(cut.uv.x, 0, 1e-4f);
    const DrawItem& masked = list.Items()[3];
    EXPECT_EQ(masked.mask, MaskInteraction::VisibleInsideMask);
    EXPECT_NEAR(ScreenBounds(masked).height, 100, 1e-2f);  // kept whole: the stencil clips it
    (void)inside;
}

TEST_F(UiDrawTest, LabelsEmitOneGlyphQuadPerVisibleLetterInsideTheirBox) {
    RectTransform& rt = ui.Rect("TXT_Version", nullptr, {0, 0}, {300, 100}, {400, 100});
    TextLabel& label = rt.gameObject().AddComponent<TextLabel>();
    label.font = Font::Load(uitest::TestFontPath());
    ASSERT_TRUE(label.font);
    label.text = "ver1.4.2";
    label.fontSize = 40;
    label.align = TextAlign::Center;
    label.verticalAlign = TextVerticalAlign::Middle;
    // All eight characters count, since the dots are visible glyphs too.
    ASSERT_EQ(Submit(), 8u);
    const Rect box{200, 2160 - 300, 800, 200};  // the label's rectangle in pixels
    for (const DrawItem& it : list.Items()) {
        EXPECT_EQ(it.shape, SpriteShape::Glyph);
        const Rect r = ScreenBounds(it);
        // Only the centre is tested, because the quads carry distance-field padding that may reach
        // past the box.
        EXPECT_TRUE(box.Contains(r.Center())) << r.x << "," << r.y;
    }
    label.text = "a b";
    EXPECT_EQ(Submit(), 2u);  // spaces add no quad
}

TEST_F(UiDrawTest, TranslucentPanelTintsUntilItHasABlurSourceThenSamplesIt) {
    RectTransform& rt = ui.Rect("Panel", nullptr, {0, 0}, {960, 540}, {960, 540});
    TranslucentPanel& panel = rt.gameObject().AddComponent<TranslucentPanel>();
    // With no blur source the panel falls back to a single see-through rounded rectangle.
    ASSERT_EQ(Submit(), 1u);
    EXPECT_EQ(list.Items()[0].shape, SpriteShape::RoundedRect);
    EXPECT_LT(list.Items()[0].color.a, 1);
    EXPECT_FALSE(panel.HasBlurSource());
    // The id is only passed through and compared, so no real texture is needed. From here on the
    // blurred quad comes first, with a second item over it.
    panel.SetBlurSource(TextureId{7});
    ASSERT_EQ(Submit(), 2u);
    const DrawItem& back = list.Items()[0];
    EXPECT_EQ(back.texture, TextureId{7});
    // The panel covers the middle half of the screen: it samples that part of the blur.
    EXPECT_NEAR(back.uv.x, 0.25f, 1e-4f);
    EXPECT_NEAR(back.uv.y, 0.25f, 1e-4f);
    EXPECT_NEAR(back.uv.width, 0.5f, 1e-4f);
    EXPECT_NEAR(back.uv.height, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace lumen
