#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace lumen {
namespace {

using uitest::UiScene;

Vec2 Px(float x, float y) { return {x, 1080 - y}; }

// A 400 x 500 viewport centred at (960, 540) over a list of ten 100-high rows (content 1000
// high, pinned to the top): canvas y 290..790 is visible.
class ScrollViewTest : public ::testing::Test {
protected:
    UiScene ui;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> rows;
    int clicks = 0;

    void SetUp() override {
        RectTransform& view = ui.Rect("Scroll View", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 500});
        view.gameObject().AddComponent<Image>();
        RectTransform& c = ui.Rect("Content", &view.gameObject(), {0, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
        c.anchorMax = {1, 1};
        for (int i = 0; i < 10; ++i) {
            RectTransform& row = ui.Rect("Row" + std::to_string(i), &c.gameObject(), {0, 1}, {0, -100.0f * i}, {0, 90}, {0.5f, 1});
            row.anchorMax = {1, 1};
            row.gameObject().AddComponent<Image>();
            Button& b = row.gameObject().AddComponent<Button>();
            b.onClick.Add([this] { clicks++; });
            rows.push_back(&b);
        }
        scroll = &view.gameObject().AddComponent<ScrollView>();
        scroll->content = c.SelfRef<RectTransform>();
        scroll->horizontal = false;
        content = &c;
        ui.engine.Step();
    }
    float Top() const { return content->CanvasRect().y + content->CanvasRect().height; }
};

TEST_F(ScrollViewTest, NormalizedPositionReadsAndMovesTheContent) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // starts at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->CanvasRect().y, 290, 1e-3f);  // bottom of content at bottom of view
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Top(), 790 + 250, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // The horizontal axis has nothing to scroll: setting it changes nothing.
    const Rect before = content->CanvasRect();
    scroll->SetHorizontalNormalizedPosition(0.7f);
    EXPECT_NEAR(content->CanvasRect().x, before.x, 1e-4f);
}

TEST_F(ScrollViewTest, DragFromAButtonScrollsAndDoesNotClick) {
    int ups = 0;
    rows[1]->onPointerUp.Add([&](const UiPointerEventData&) { ups++; });
    // Row 1 spans canvas y 600..690 before scrolling.
    ui.Step(1, PointerPhase::Down, Px(960, 650));
    EXPECT_TRUE(rows[1]->IsPressed());
    for (int i = 1; i <= 10; ++i) ui.Step(1, PointerPhase::Move, Px(960, 650 + 20.0f * i));
    EXPECT_FALSE(rows[1]->IsPressed());
    EXPECT_EQ(ups, 1);  // the press was handed over to the scroll view
    EXPECT_TRUE(scroll->IsDragging());
    // The content follows the finger from where the drag began (the first move, 20 up), so
    // it does not jump by the threshold.
    EXPECT_NEAR(Top(), 790 + 180, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 180.0f / 500, 1e-4f);
    ui.Step(1, PointerPhase::Up, Px(960, 850));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(ups, 1);
}

TEST_F(ScrollViewTest, SmallMovesStillClickAndDragsClampAtTheEnds) {
    ui.Step(1, PointerPhase::Down, Px(960, 650));
    ui.Step(1, PointerPhase::Move, Px(962, 655));  // within the drag threshold
    ui.Step(1, PointerPhase::Up, Px(962, 655));
    EXPECT_EQ(clicks, 1);
    // Dragging down at the top would pull the content away from the top: it stays put.
    ui.Step(1, PointerPhase::Down, Px(960, 650));
    for (int i = 1; i <= 5; ++i) ui.Step(1, PointerPhase::Move, Px(960, 650 - 40.0f * i));
    EXPECT_NEAR(Top(), 790, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    // And far past the bottom end it stops at 0.
    for (int i = 1; i <= 10; ++i) ui.Step(1, PointerPhase::Move, Px(960, 450 + 150.0f * i));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    ui.Step(1, PointerPhase::Up, Px(960, 1000));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AFlingCoastsThenStopsAndATapStopsIt) {
    ui.Step(1, PointerPhase::Down, Px(960, 400));
    for (int i = 1; i <= 6; ++i) ui.Step(1, PointerPhase::Move, Px(960, 400 + 30.0f * i));
    const float released = scroll->verticalNormalizedPosition();
    ui.Step(1, PointerPhase::Up, Px(960, 580));
    EXPECT_GT(scroll->velocity().y, 0);
    ui.engine.StepFrames(10);
    const float coasted = scroll->verticalNormalizedPosition();
    EXPECT_LT(coasted, released);  // still moving up the list
    // Touching the list stops the coasting at once.
    ui.Step(1, PointerPhase::Down, Px(960, 400));
    EXPECT_EQ(scroll->velocity().y, 0);
    ui.engine.StepFrames(5);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), coasted, 1e-3f);
    ui.Step(1, PointerPhase::Up, Px(960, 400));
    // Left alone, the motion dies out and never passes the end.
    ui.Step(2, PointerPhase::Down, Px(960, 300));
    for (int i = 1; i <= 4; ++i) ui.Step(2, PointerPhase::Move, Px(960, 300 + 60.0f * i));
    ui.Step(2, PointerPhase::Up, Px(960, 540));
    ui.engine.StepSeconds(8);
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_GE(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollViewTest, ValueChangedReportsNewPositions) {
    std::vector<float> seen;
    scroll->onValueChanged.Add([&](Vec2 n) { seen.push_back(n.y); });
    scroll->SetVerticalNormalizedPosition(0.25f);
    ui.engine.Step();
    ui.engine.Step();  // no movement: no second report
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
}

}  // namespace
}  // namespace lumen
