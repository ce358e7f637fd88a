/*
 * Checks how a canvas picks its scale and converts points, and how anchors, pivot, offsets and
 * parent scale become a rectangle in canvas units. The tests build a UiScene of a given pixel
 * size, place rectangles with ui.Rect and read them back without an engine step, so a changed
 * field must show on the next read. Canvas y runs up from the bottom left, screen y down from the
 * top left.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace lumen {
namespace {

using uitest::UiScene;

// The label is printed with a failed edge, so callers that loop over a table can tell which case
// broke.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

TEST(CanvasScale, ExpandKeepsTheReferenceInsideEveryScreen) {
    struct Case { int w, h; float scale; Vec2 size; };
    // The scale is the smaller of w / 1920 and h / 1080, and the canvas size is the screen divided
    // by it. For 960 x 1080 the ratios are 0.5 and 1, so 0.5 wins and the canvas is 1920 x 2160;
    // taking 1 would leave it only 960 wide.
    const Case cases[] = {
        {1920, 1080, 1.0f, {1920, 1080}},
        {3840, 2160, 2.0f, {1920, 1080}},
        {2340, 1080, 1.0f, {2340, 1080}},   // wide phone: extra width
        {2048, 1536, 2048.0f / 1920, {1920, 1440}},  // tablet: extra height
        {960, 1080, 0.5f, {1920, 2160}},
    };
    for (const Case& c : cases) {
        UiScene ui(c.w, c.h);
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(ui.canvas->Size().x, c.size.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(ui.canvas->Size().y, c.size.y, 0.01f) << c.w << "x" << c.h;
    }
}

TEST(CanvasScale, MatchWidthOrHeightBlendsInLogSpace) {
    UiScene ui(3840, 1080);  // ratios 2 (width) and 1 (height)
    ui.canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    ui.canvas->matchWidthOrHeight = 0;
    EXPECT_NEAR(ui.canvas->ScaleFactor(), 2.0f, 1e-4f);
    ui.canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(ui.canvas->ScaleFactor(), 1.0f, 1e-4f);
    // Halfway in log space is the square root of 2 * 1, about 1.414; a plain average would give
    // 1.5.
    ui.canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(ui.canvas->ScaleFactor(), std::sqrt(2.0f), 1e-4f);
}

TEST(CanvasScale, ScreenAndCanvasPointsRoundTripWithYFlipped) {
    UiScene ui(3840, 2160);
    EXPECT_EQ(ui.canvas->ScreenToCanvas({0, 2160}), (Vec2{0, 0}));
    EXPECT_EQ(ui.canvas->ScreenToCanvas({3840, 0}), (Vec2{1920, 1080}));
    const Vec2 p{123, 456};
    Vec2 back = ui.canvas->CanvasToScreen(ui.canvas->ScreenToCanvas(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
}

// Rectangles in canvas units for anchor/pivot set-ups, on the reference screen and on a wide
// phone (canvas 2340 x 1080): fixed anchors follow their corner, stretched ones grow.
TEST(RectLayout, AnchorsAndPivotTable) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        float atRef[4];    // x, y, w, h at 1920 x 1080
        float atWide[4];   // at 2340 x 1080
    };
    // Size is the anchor span plus sizeDelta, and pos moves the pivot from its matching point in
    // that span. For "right half" the span is 960..1920, so the width is 960 - 10 = 950 and the
    // left edge 960 + 10 = 970.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {860, 490, 200, 100}, {1070, 490, 200, 100}},
        {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50},
         {20, 30, 100, 50}, {20, 30, 100, 50}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
         {1810, 1020, 100, 50}, {2230, 1020, 100, 50}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
         {20, 10, 1880, 1060}, {20, 10, 2300, 1060}},
        {"top bar stretched horizontally", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120},
         {0, 960, 1920, 120}, {0, 960, 2340, 120}},
        {"right half, pivot left", {0.5f, 0}, {1, 1}, {0, 0.5f}, {10, 0}, {-10, 0},
         {970, 0, 950, 1080}, {1180, 0, 1160, 1080}},
    };
    for (int screen = 0; screen < 2; ++screen) {
        UiScene ui(screen == 0 ? 1920 : 2340, 1080);
        for (const Case& c : cases) {
            RectTransform& rt = ui.Rect(c.name, nullptr, c.anchorMin, c.pos, c.sizeDelta, c.pivot);
            // The helper takes a single anchor, so stretched cases widen it here, before the
            // rectangle is read.
            rt.anchorMax = c.anchorMax;
            const float* e = screen == 0 ? c.atRef : c.atWide;
            ExpectRect(rt.CanvasRect(), e[0], e[1], e[2], e[3], std::string(c.name) + (screen ? " wide" : " ref"));
        }
    }
}

TEST(RectLayout, ChildrenLayOutInsideTheirParentWithScaleAboutThePivot) {
    UiScene ui;
    RectTransform& parent = ui.Rect("Parent", nullptr, {0, 0}, {100, 100}, {400, 200}, {0, 0});
    RectTransform& child = ui.Rect("Child", &parent.gameObject(), {1, 1}, {0, 0}, {50, 50}, {1, 1});
    ExpectRect(child.CanvasRect(), 450, 250, 50, 50, "child at parent's top-right");
    parent.transform().localScale = {2, 2};  // about the parent's pivot, its lower-left corner
    ExpectRect(parent.CanvasRect(), 100, 100, 800, 400, "scaled parent");
    // The parent's top-right corner is now at (900, 500) and the child doubles to 100 x 100, so
    // its lower-left lands at (800, 400).
    ExpectRect(child.CanvasRect(), 800, 400, 100, 100, "child of scaled parent");
}

TEST(RectLayout, OffsetsAndSizeEditsKeepTheOtherEdges) {
    UiScene ui;
    // Starts at 910..1110 by 490..590: the quarter pivot puts 50 of the 200 units left of the
    // centre.
    RectTransform& rt = ui.Rect("R", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.25f, 0.5f});
    rt.SetOffsetMin({-100, -50});  // lower-left edge moves out by 50 / 0; upper-right stays
    ExpectRect(rt.CanvasRect(), 860, 490, 250, 100, "offsetMin");
    rt.SetOffsetMax({200, 50});
    ExpectRect(rt.CanvasRect(), 860, 490, 300, 100, "offsetMax");
    rt.StretchToParent();
    ExpectRect(rt.CanvasRect(), 0, 0, 1920, 1080, "stretched");
    EXPECT_EQ(rt.offsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(rt.offsetMax(), (Vec2{0, 0}));
}

TEST(RectLayout, ScreenPositionMovesThePivotUnderAScaledCanvas) {
    UiScene ui(3840, 2160);  // two pixels per canvas unit
    RectTransform& parent = ui.Rect("Parent", nullptr, {1, 0}, {-300, 200}, {400, 400});
    RectTransform& rt = ui.Rect("Knob", &parent.gameObject(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    // This pixel is canvas (1000 / 2, (2160 - 500) / 2) = (500, 830). The parent's centre is at
    // (1620, 200), so the position has to be turned into a parent-relative one.
    rt.SetScreenPosition({1000, 500});
    EXPECT_NEAR(rt.ScreenPosition().x, 1000, 1e-2f);
    EXPECT_NEAR(rt.ScreenPosition().y, 500, 1e-2f);
    EXPECT_NEAR(rt.CanvasPosition().x, 500, 1e-2f);
    EXPECT_NEAR(rt.CanvasPosition().y, 830, 1e-2f);
    auto corners = rt.CanvasCorners();
    EXPECT_NEAR(corners[0].x, 475, 1e-2f);  // bottom-left
    EXPECT_NEAR(corners[2].y, 855, 1e-2f);  // top-right
}

}  // namespace
}  // namespace lumen
