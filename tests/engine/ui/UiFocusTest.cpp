// Keyboard focus: which buttons it can reach, where arrows and Tab take it, and who gets
// Return and Escape while a modal is on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiModal.h"
#include "tests/engine/ui/UiTestScene.h"

namespace lumen {
namespace {

class UiFocusTest : public ::testing::Test {
protected:
    uitest::UiScene ui{1920, 1080};
    std::vector<std::string> clicks;

    /// A 200 x 100 button centred at canvas point `centre` (canvas y up).
    Button& MakeButton(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
        Image& img = ui.Panel(name, parent, {0, 0}, centre, {200, 100});
        Button& b = img.gameObject().AddComponent<Button>();
        b.onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    void Key(const std::string& key) {
        ui.engine.input().PushKey({key, true});
        ui.engine.Step();
        ui.engine.input().PushKey({key, false});
        ui.engine.Step();
    }
    std::string Focused() {
        GameObject* go = ui.router().Selected();
        return go ? go->name : "none";
    }
    /// A full-screen dimmed modal with its own buttons.
    UiModal& MakeModal(const std::string& name) {
        RectTransform& root = ui.Rect(name, nullptr, {0, 0}, {0, 0}, {0, 0});
        root.anchorMin = {0, 0};
        root.anchorMax = {1, 1};
        root.gameObject().AddComponent<Image>().color = {0, 0, 0, 0.5f};
        return root.gameObject().AddComponent<UiModal>();
    }
};

TEST_F(UiFocusTest, ArrowsAndTabWalkAMenuInLayoutOrder) {
    // Play
    // Survival
    // Players  Awards  Settings
    MakeButton("Play", {960, 700});
    MakeButton("Survival", {960, 550});
    MakeButton("Players", {660, 400});
    MakeButton("Awards", {960, 400});
    MakeButton("Settings", {1260, 400});
    struct Case {
        const char* key;
        const char* expected;
    };
    // The first key shows the focus on the first button; each later one moves it.
    const Case walk[] = {
        {"Down", "Play"},      {"Down", "Survival"}, {"Down", "Awards"},    {"Left", "Players"},
        {"Left", "Players"},   // nothing further left: it stays
        {"Right", "Awards"},   {"Right", "Settings"}, {"Up", "Survival"},   {"Up", "Play"},
        {"Up", "Play"},        {"Tab", "Survival"},   {"Tab", "Players"},   {"Tab", "Awards"},
        {"Tab", "Settings"},   {"Tab", "Play"},       // Tab wraps
    };
    for (const Case& c : walk) {
        Key(c.key);
        EXPECT_EQ(Focused(), c.expected) << "after " << c.key;
    }
    ui.engine.input().PushKey({"Left Shift", true});
    Key("Tab");
    EXPECT_EQ(Focused(), "Settings") << "Shift+Tab goes back, wrapping";
    ui.engine.input().PushKey({"Left Shift", false});
    Key("Return");
    EXPECT_EQ(clicks, std::vector<std::string>{"Settings"});
}

TEST_F(UiFocusTest, FocusSkipsWhatAPointerCouldNotPress) {
    MakeButton("Open", {400, 500});
    MakeButton("Disabled", {800, 500}).interactable = false;
    MakeButton("NotNavigable", {1200, 500}).navigable = false;
    Button& grouped = MakeButton("InDimGroup", {1600, 500});
    grouped.gameObject().AddComponent<CanvasGroup>().interactable = false;
    MakeButton("Covered", {400, 200});
    ui.Panel("Cover", nullptr, {0, 0}, {400, 200}, {300, 200});  // drawn on top of it
    for (const char* key : {"Right", "Right", "Tab", "Down"}) {
        Key(key);
        EXPECT_EQ(Focused(), "Open") << key;
    }
}

TEST_F(UiFocusTest, TheRingShowsAfterAKeyAndGoesWithThePointer) {
    MakeButton("A", {400, 500});
    EXPECT_EQ(ui.router().FocusRingTarget(), nullptr);
    Key("Down");
    ASSERT_NE(ui.router().FocusRingTarget(), nullptr);
    EXPECT_EQ(ui.router().FocusRingTarget()->name, "A");
    ui.Step(0, PointerPhase::Down, {1800, 100});
    ui.Step(0, PointerPhase::Up, {1800, 100});
    EXPECT_EQ(ui.router().FocusRingTarget(), nullptr);
}

TEST_F(UiFocusTest, TheTopModalOwnsReturnAndEscapeAndGivesTheFocusBack) {
    Button& behind = MakeButton("Behind", {960, 300});
    behind.Select();
    Key("Down");  // keys in use: the ring is on "Behind"
    UiModal& modal = MakeModal("Dialog");
    Button& yes = MakeButton("Yes", {1100, 540}, &modal.gameObject());
    Button& no = MakeButton("No", {820, 540}, &modal.gameObject());
    modal.submitButton = yes.SelfRef<Button>();
    modal.cancelButton = no.SelfRef<Button>();
    int escapesSeen = 0, returnsSeen = 0;
    ui.engine.AddHook(StepPhase::Input, [&] {  // what a game component's Update would see
        escapesSeen += ui.engine.input().KeyPressed("Escape");
        returnsSeen += ui.engine.input().KeyPressed("Return");
    }, 200);

    ui.engine.Step();
    EXPECT_EQ(Focused(), "Yes") << "an opening modal takes the focus to its main button";
    Key("Left");
    EXPECT_EQ(Focused(), "No");
    Key("Left");
    EXPECT_EQ(Focused(), "No") << "the focus does not leave the modal";
    Key("Return");
    Key("Escape");
    EXPECT_EQ(clicks, (std::vector<std::string>{"No", "No"}));
    ui.router().SetSelected(&behind.gameObject());  // focus moved behind by code
    Key("Return");
    EXPECT_EQ(clicks.back(), "Yes") << "Return never reaches behind the modal: its main button answers";
    EXPECT_EQ(escapesSeen, 0);
    EXPECT_EQ(returnsSeen, 0);

    modal.cancelButton = {};
    Key("Escape");
    EXPECT_EQ(clicks.size(), 3u) << "a modal without a cancel button swallows Escape";
    EXPECT_EQ(escapesSeen, 0);

    Key("Left");  // the focus inside the modal again
    ui.scene().Destroy(modal.gameObject());
    ui.engine.Step();
    EXPECT_EQ(Focused(), "Behind") << "the closed modal gives the focus back";
    ui.router().SetSelected(nullptr);
    ui.engine.Step();
    Key("Escape");
    EXPECT_EQ(escapesSeen, 1) << "with no modal, Escape is the game's";
    Key("Return");
    EXPECT_EQ(returnsSeen, 1) << "nothing focused: Return is not taken either";
}

TEST_F(UiFocusTest, FocusScrollsAListAndTheWheelScrollsIt) {
    // A 300-tall viewport holding ten 100-tall rows, 120 apart.
    RectTransform& view = ui.Rect("View", nullptr, {0, 0}, {960, 540}, {400, 300});
    view.gameObject().AddComponent<Image>();
    auto& scroll = view.gameObject().AddComponent<ScrollView>();
    scroll.horizontal = false;
    scroll.inertia = false;
    RectTransform& content = ui.Rect("Content", &view.gameObject(), {0.5f, 1}, {0, 0}, {400, 1200}, {0.5f, 1});
    scroll.content = content.SelfRef<RectTransform>();
    for (int i = 0; i < 10; ++i) {
        RectTransform& row = ui.Rect("Row" + std::to_string(i), &content.gameObject(), {0.5f, 1},
                                     {0, -60.0f - 120.0f * i}, {360, 100});
        row.gameObject().AddComponent<Image>();
        Button& b = row.gameObject().AddComponent<Button>();
        b.onClick.Add([this, i] { clicks.push_back("Row" + std::to_string(i)); });
    }
    ui.engine.Step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
    for (int i = 0; i < 10; ++i) Key("Down");
    EXPECT_EQ(Focused(), "Row9") << "rows out of sight are reachable";
    // Just far enough to show it whole: the content's last 10 units stay below the view.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 10.0f / 900, 1e-3f) << "and scrolled into view";
    Key("Return");
    EXPECT_EQ(clicks, std::vector<std::string>{"Row9"});

    // The wheel: up shows what is above, and the list never scrolls past its ends.
    const Vec2 over{960, 540};
    for (int notch = 0; notch < 3; ++notch) ui.engine.input().PushWheel({over, {0, 1}});
    ui.engine.Step();
    const float afterThree = scroll.verticalNormalizedPosition();
    EXPECT_GT(afterThree, 0.3f);
    for (int notch = 0; notch < 30; ++notch) ui.engine.input().PushWheel({over, {0, 1}});
    ui.engine.Step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3f);
    ui.engine.input().PushWheel({{100, 100}, {0, -5}});  // not over the list
    ui.engine.Step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3f);
}

}  // namespace
}  // namespace lumen
