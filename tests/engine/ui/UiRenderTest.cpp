/*
 * Renders a label, a fill bar and a masked shape, then counts coloured pixels in window regions to
 * check where the drawing landed. Tests place rectangles with Rect in canvas units, y up, and read
 * the result of Frame in pixel rows that run down from the top. A rectangle with lower edge y and
 * height h therefore covers rows 200 - y - h to 200 - y.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace lumen {
namespace {

// Real frames through the GL device (offscreen window): the canvas is drawn at one pixel per
// unit on a 200 x 200 window, y up from the bottom edge.
class UiRenderTest : public test::GlRenderTest {
protected:
    Canvas* canvas = nullptr;
    void SetUp() override {
        test::GlRenderTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the setup would carry on after it.
        if (HasFatalFailure()) return;
        engine.screen() = {width, height};
        GameObject& go = scene().CreateObject("Canvas");
        go.AddComponent<RectTransform>();
        canvas = &go.AddComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    }
    Scene& scene() { return engine.scenes().PersistentScene(); }
    // Anchors and pivot all sit at the lower-left corner, so the position is the rectangle's own
    // lower-left corner within its parent.
    RectTransform& Rect(const char* name, GameObject* parent, Vec2 lowerLeft, Vec2 size) {
        GameObject& go = scene().CreateObject(name, parent ? parent : &canvas->gameObject());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = lowerLeft;
        rt.sizeDelta = size;
        return rt;
    }
    test::Image Frame() {
        renderer->Render(width, height);
        return Read();
    }
};

TEST_F(UiRenderTest, LabelTextAppearsInsideItsBoxOnly) {
    RectTransform& rt = Rect("TXT_Title", nullptr, {20, 80}, {160, 60});  // window rows 60..120
    TextLabel& label = rt.gameObject().AddComponent<TextLabel>();
    label.font = Font::Load("/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf");
    ASSERT_TRUE(label.font);
    label.text = "Lumen";
    label.fontSize = 40;
    label.color = {1, 0, 0, 1};
    label.align = TextAlign::Center;
    label.verticalAlign = TextVerticalAlign::Middle;
    test::Image img = Frame();
    const int inBox = img.Count(20, 60, 180, 120, test::IsRed);
    const int everywhere = img.Count(0, 0, 200, 200, test::IsLit);
    EXPECT_GT(inBox, 300) << "the letters are drawn";
    EXPECT_LT(inBox, 160 * 60 / 2) << "letters, not a filled box";
    EXPECT_EQ(everywhere, img.Count(20, 60, 180, 120, test::IsLit)) << "nothing outside the label's box";
    // Centred: about as much ink on the left half as on the right.
    const int left = img.Count(20, 60, 100, 120, test::IsRed), right = img.Count(100, 60, 180, 120, test::IsRed);
    // Letters differ in shape, so the halves may differ by a quarter of all the red: with 1000 red
    // pixels, by up to 250.
    EXPECT_NEAR(left, right, (left + right) * 0.25);
}

TEST_F(UiRenderTest, FillBarAndMaskClipOnScreen) {
    RectTransform& bar = Rect("IMG_Progress", nullptr, {0, 150}, {200, 20});  // window rows 30..50
    Image& fill = bar.gameObject().AddComponent<Image>();
    fill.color = {0, 0, 1, 1};
    fill.fillMethod = ImageFillMethod::Horizontal;
    // Half of 200 units fills x 0 to 100. The counted boxes stop 2 pixels short of that edge on
    // either side.
    fill.fillAmount = 0.5f;
    RectTransform& view = Rect("Viewport", nullptr, {50, 20}, {100, 60});  // window rows 120..180
    view.gameObject().AddComponent<RectMask>();
    // Starts at 50 - 50 = 0 and is 200 wide, while the mask shows only x 50 to 150. Its rows are
    // 130 to 170.
    Image& round = Rect("Item", &view.gameObject(), {-50, 10}, {200, 40}).gameObject().AddComponent<Image>();
    round.shape = SpriteShape::RoundedRect;  // crosses both side edges: clipped by the stencil
    round.params.cornerRadius = 8;
    round.color = {1, 0, 0, 1};
    test::Image img = Frame();
    EXPECT_GT(img.Count(2, 32, 98, 48, test::IsBlue), 90 * 14);
    EXPECT_EQ(img.Count(102, 30, 200, 50, test::IsBlue), 0);
    // The box holds 96 x 36 = 3456 pixels and 2700 must be red, so a small loss at the edges
    // passes but a missing part does not.
    EXPECT_GT(img.Count(52, 132, 148, 168, test::IsRed), 90 * 30);
    EXPECT_EQ(img.Count(0, 120, 48, 180, test::IsRed), 0);
    EXPECT_EQ(img.Count(152, 120, 200, 180, test::IsRed), 0);
}

}  // namespace
}  // namespace lumen
