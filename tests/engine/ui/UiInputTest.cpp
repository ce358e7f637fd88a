/*
 * Pushes pointer records and key presses into the engine, runs whole steps and checks who receives
 * them: a button, the graphic on top, or a game component reading what the UI left over. The
 * fixture makes its buttons through MakeButton, which also hooks them to the journal, so a test
 * can compare the order of callbacks and not just their number. Raycasts through HitName answer at
 * once, while pushed records wait in the input queue until the next step. Positions are written in
 * canvas units with y up, and Px flips them to window pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/TextLabel.h"

namespace lumen {
namespace {

using uitest::UiScene;

// Canvas point to window pixels on the 1920 x 1080 reference screen.
Vec2 Px(float x, float y) { return {x, 1080 - y}; }

// The callbacks hold a pointer to this journal, so it must stay at one address while a watched
// button can still fire. The name is captured by copy and may be a temporary.
struct Journal {
    std::vector<std::string> lines;
    void Watch(Button& b, const std::string& name) {
        b.onClick.Add([this, name] { lines.push_back(name + ".click"); });
        b.onPointerDown.Add([this, name](const UiPointerEventData&) { lines.push_back(name + ".down"); });
        b.onPointerUp.Add([this, name](const UiPointerEventData&) { lines.push_back(name + ".up"); });
        b.onPointerEnter.Add([this, name](const UiPointerEventData&) { lines.push_back(name + ".enter"); });
        b.onPointerExit.Add([this, name](const UiPointerEventData&) { lines.push_back(name + ".exit"); });
    }
};

class UiInputTest : public ::testing::Test {
protected:
    // Px flips y with a fixed 1080, so it is right only for the default screen size used here.
    UiScene ui;
    Journal journal;

    // The anchor is {0, 0}, so the centre counts from the lower-left corner of the parent, or of
    // the canvas when no parent is given.
    Button& MakeButton(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size = {200, 100}) {
        Image& img = ui.Panel(name, parent, {0, 0}, centre, size);
        Button& b = img.gameObject().AddComponent<Button>();
        journal.Watch(b, name);
        return b;
    }
    // Goes straight to the router without a step. Canvas point {500, 500} becomes pixel {500,
    // 580}, and a null result is reported as "none".
    std::string HitName(Vec2 canvasPoint) {
        Graphic* g = ui.router().Raycast(Px(canvasPoint.x, canvasPoint.y));
        return g ? g->gameObject().name : "none";
    }
};

TEST_F(UiInputTest, TopmostRaycastTargetWinsAndPassThroughRulesHold) {
    // Back covers 300 to 700 on both axes and Front 400 to 600, so x = 650 is on Back alone and
    // {900, 900} is on neither.
    Image& back = ui.Panel("Back", nullptr, {0, 0}, {500, 500}, {400, 400});
    Image& front = ui.Panel("Front", nullptr, {0, 0}, {500, 500}, {200, 200});
    EXPECT_EQ(HitName({500, 500}), "Front");   // later sibling draws on top
    EXPECT_EQ(HitName({650, 500}), "Back");    // outside the front panel
    EXPECT_EQ(HitName({900, 900}), "none");

    // Each case carries its own undo, so one rule is tested at a time and the check after the undo
    // shows that nothing lingers into the next case.
    struct Case { const char* what; std::function<void()> apply, undo; };
    CanvasGroup& group = front.gameObject().AddComponent<CanvasGroup>();
    const Case passThrough[] = {
        {"group not interactable", [&] { group.interactable = false; }, [&] { group.interactable = true; }},
        {"group does not block", [&] { group.blocksRaycasts = false; }, [&] { group.blocksRaycasts = true; }},
        {"object inactive", [&] { front.gameObject().SetActive(false); }, [&] { front.gameObject().SetActive(true); }},
        {"not a raycast target", [&] { front.raycastTarget = false; }, [&] { front.raycastTarget = true; }},
        {"graphic disabled", [&] { front.SetEnabled(false); }, [&] { front.SetEnabled(true); }},
    };
    for (const Case& c : passThrough) {
        c.apply();
        EXPECT_EQ(HitName({500, 500}), "Back") << c.what;
        c.undo();
        EXPECT_EQ(HitName({500, 500}), "Front") << c.what << " undone";
    }
    // A group's flags reach every descendant, however deep.
    ui.Panel("Child", &front.gameObject(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    EXPECT_EQ(HitName({500, 500}), "Child");
    // Child has no group of its own. Front's group takes both Front and Child out of the raycast,
    // so the hit falls through to Back and not just to Front.
    group.interactable = false;
    EXPECT_EQ(HitName({500, 500}), "Back");
    group.interactable = true;
    (void)back;
}

TEST_F(UiInputTest, HigherSortingOrderCanvasIsHitFirstAndMasksClipHits) {
    Canvas& overlay = ui.AddCanvas("Overlay", 5);
    Image& top = ui.Panel("Top", &overlay.gameObject(), {0, 0}, {300, 300}, {100, 100});
    ui.Panel("Under", nullptr, {0, 0}, {300, 300}, {100, 100});  // created later, lower canvas
    EXPECT_EQ(HitName({300, 300}), "Top");
    // The main canvas has order 0, so going from 5 to -1 moves the overlay from above it to below
    // it. The next raycast follows the new order with no step in between.
    overlay.sortingOrder = -1;
    EXPECT_EQ(HitName({300, 300}), "Under");
    (void)top;

    // The mask spans x 900 to 1100 while Inner, 600 wide about the same centre, spans 700 to 1300.
    // So x = 1250 lies on Inner but is clipped away.
    RectTransform& view = ui.Rect("View", nullptr, {0, 0}, {1000, 500}, {200, 200});
    view.gameObject().AddComponent<RectMask>();
    ui.Panel("Inner", &view.gameObject(), {0.5f, 0.5f}, {0, 0}, {600, 100});
    EXPECT_EQ(HitName({1000, 500}), "Inner");
    EXPECT_EQ(HitName({1250, 500}), "none");  // on the child but outside its mask
}

TEST_F(UiInputTest, TapClicksOnceWithCallbacksInOrder) {
    Button& ok = MakeButton("OK", nullptr, {400, 400});
    ui.Step(1, PointerPhase::Down, Px(400, 400));
    EXPECT_TRUE(ok.IsPressed());
    // The finger slid by a few units but is still on the button, which spans x 300 to 500 and y
    // 350 to 450, so the release counts as a click. Exit follows at once, unlike pointer 0 in the
    // hover test below, which stays highlighted after its release.
    ui.Step(1, PointerPhase::Up, Px(405, 398));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"OK.enter", "OK.down", "OK.up", "OK.click", "OK.exit"}));
    EXPECT_FALSE(ok.IsPressed());
    EXPECT_TRUE(ui.router().UnclaimedPointerEvents().empty());
}

TEST_F(UiInputTest, PressBelongsToTheButtonUntilReleasedEvenOffIt) {
    Button& ok = MakeButton("OK", nullptr, {400, 400});
    MakeButton("Other", nullptr, {1000, 400});
    ui.Step(2, PointerPhase::Down, Px(400, 400));
    EXPECT_TRUE(ui.router().IsCaptured(2));
    // Pointer 2 is captured by OK, so this record is still the UI's. The unclaimed list is checked
    // after each step because it starts empty again in the next one.
    ui.Step(2, PointerPhase::Move, Px(1000, 400));  // over another button
    EXPECT_TRUE(ui.router().UnclaimedPointerEvents().empty());
    ui.Step(2, PointerPhase::Up, Px(1000, 400));
    EXPECT_TRUE(ui.router().UnclaimedPointerEvents().empty());
    EXPECT_FALSE(ui.router().IsCaptured(2));
    // Released elsewhere: the press ends without a click, and the other button never clicks.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "OK.up"), 1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "OK.click"), 0);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Other.down"), 0);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Other.click"), 0);
    (void)ok;
}

TEST_F(UiInputTest, WhatTheUiDoesNotTakeGoesToTheGameInOrder) {
    // The button covers x 1700 to 1900 and y 950 to 1050, so finger 1's later records land right
    // on it and only the place of its Down keeps them for the game.
    MakeButton("Menu", nullptr, {1800, 1000});
    // Finger 1 starts on empty screen: all of its records are the game's, even over the button.
    ui.Pointer(1, PointerPhase::Down, Px(300, 300));
    ui.Pointer(2, PointerPhase::Down, Px(1800, 1000));  // finger 2 presses the button
    ui.Pointer(1, PointerPhase::Move, Px(1800, 1000));
    ui.Pointer(2, PointerPhase::Up, Px(1800, 1000));
    ui.Pointer(1, PointerPhase::Up, Px(1800, 1000));
    std::vector<PointerEvent> seen;
    // Reads the list from Update, as a game component would. The router must therefore have sorted
    // the records earlier in the same step.
    struct Reader : Component {
        std::vector<PointerEvent>* out = nullptr;
        void Update() override {
            for (const PointerEvent& e : engine().Service<UiInputRouter>().UnclaimedPointerEvents()) out->push_back(e);
        }
    };
    GameObject& joystick = ui.scene().CreateObject("Joystick");
    joystick.AddComponent<Reader>().out = &seen;
    // All five queued records are handled in this one step: the three of finger 1 reach the reader
    // in the order pushed, and the two of finger 2 make the click.
    ui.engine.Step();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    EXPECT_EQ(seen[1].phase, PointerPhase::Move);
    EXPECT_EQ(seen[2].phase, PointerPhase::Up);
    for (const PointerEvent& e : seen) EXPECT_EQ(e.id, 1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Menu.click"), 1);
    // The next step starts with an empty list.
    ui.engine.Step();
    EXPECT_TRUE(ui.router().UnclaimedPointerEvents().empty());
}

TEST_F(UiInputTest, DisabledButtonsBlockButDoNotClick) {
    Button& b = MakeButton("Skip", nullptr, {400, 400});
    // The button's own flag differs from the flag of a CanvasGroup: a group that is not
    // interactable lets the pointer through to what lies behind, while a disabled button still
    // takes it.
    b.interactable = false;
    ui.Step(1, PointerPhase::Down, Px(400, 400));
    ui.Step(1, PointerPhase::Up, Px(400, 400));
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Skip.click"), 0);
    EXPECT_TRUE(ui.router().UnclaimedPointerEvents().empty());  // still over UI
    EXPECT_FALSE(b.Submit());
    EXPECT_EQ(b.CurrentState(), ButtonState::Disabled);
}

TEST_F(UiInputTest, ButtonLookFollowsHoverPressAndDisable) {
    Button& b = MakeButton("Play", nullptr, {400, 400});
    // With no fade the tint reaches its target within the step. With a fade, the checks after a
    // single step could see a colour in between.
    b.colors.fadeDuration = 0;
    b.colors.highlightedColor = {0.5f, 0.5f, 0.5f, 1};
    b.colors.pressedColor = {0.25f, 0.25f, 0.25f, 1};
    Graphic* g = b.GetComponent<Graphic>();
    // A Move with no Down before it is enough to highlight the button.
    ui.Step(0, PointerPhase::Move, Px(400, 400));  // mouse hover
    EXPECT_EQ(g->tint(), b.colors.highlightedColor);
    ui.Step(0, PointerPhase::Down, Px(400, 400));
    EXPECT_EQ(g->tint(), b.colors.pressedColor);
    ui.Step(0, PointerPhase::Up, Px(400, 400));
    EXPECT_EQ(g->tint(), b.colors.highlightedColor);
    ui.Step(0, PointerPhase::Move, Px(1000, 1000));
    EXPECT_EQ(g->tint(), b.colors.normalColor);
    b.gameObject().AddComponent<CanvasGroup>().interactable = false;
    ui.engine.Step();
    EXPECT_EQ(g->tint(), b.colors.disabledColor);
    // The drawn colour is colour × tint.
    g->color = {1, 0, 0, 1};
    // The argument scales alpha only: red is 1 times the disabled red, green and blue stay 0, and
    // the alpha is halved.
    EXPECT_EQ(g->DrawColor(0.5f), (Color{b.colors.disabledColor.r, 0, 0, b.colors.disabledColor.a * 0.5f}));
}

TEST_F(UiInputTest, EnterSubmitsTheSelectedOrTheDefaultButton) {
    Button& a = MakeButton("A", nullptr, {400, 400});
    Button& b = MakeButton("B", nullptr, {800, 400});
    // Asked at the first Return, when no button is selected yet. That is why B comes before A in
    // the journal.
    ui.router().defaultSubmitTarget = [&] { return &b; };
    ui.engine.input().PushKey({"Return", true});
    ui.engine.Step();
    // The release has to be queued before the next press so that Return counts as newly pressed.
    // Both are handled in the same step.
    ui.engine.input().PushKey({"Return", false});
    a.Select();
    EXPECT_TRUE(a.IsSelected());
    ui.engine.input().PushKey({"Return", true});
    ui.engine.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B.click", "A.click"}));
    // A selected button that cannot be used does nothing (the default is not asked instead).
    ui.engine.input().PushKey({"Return", false});
    // A stays selected while disabled, so the router finds a selection and does not fall back to
    // B.
    a.interactable = false;
    ui.engine.input().PushKey({"Return", true});
    ui.engine.Step();
    EXPECT_EQ(journal.lines.size(), 2u);
}

TEST_F(UiInputTest, ClickHandlersMayHideTheirOwnPanel) {
    Image& panel = ui.Panel("Dialog", nullptr, {0, 0}, {500, 500}, {600, 400});
    // The panel's lower-left corner is at {200, 300}, so {300, 200} inside it is canvas point
    // {500, 500}, where the taps land.
    Button& close = MakeButton("Close", &panel.gameObject(), {300, 200});
    // Hides the button's own parent while the release is still being delivered, so the router must
    // cope with a target that goes inactive in the middle of its callbacks.
    close.onClick.Add([&] { panel.gameObject().SetActive(false); });
    ui.Step(1, PointerPhase::Down, Px(500, 500));
    ui.Step(1, PointerPhase::Up, Px(500, 500));
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // The next tap at the same place now reaches the game.
    ui.Step(1, PointerPhase::Down, Px(500, 500));
    // The list holds just this step's Down. The earlier tap was taken by the button.
    EXPECT_EQ(ui.router().UnclaimedPointerEvents().size(), 1u);
}

}  // namespace
}  // namespace lumen
