// The menus with a keyboard (or a gamepad, whose d-pad, A and B arrive as the same keys) and
// no pointer at all: dialogs answer Return and Escape like their buttons, and every
// destination of the main menu is reachable and left again.
#include <string>

#include "engine/ui/UiInputRouter.h"
#include "game/core/GameGlobalState.h"
#include "game/core/GameSaver.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/menus/ItemLevel.h"
#include "game/ui/menus/LevelsManager.h"
#include "game/ui/menus/MainManager.h"
#include "scenario/AppScenario.h"

namespace lumen {
namespace {

class MenuKeysScenario : public AppScenario {
protected:
    void SetUp() override {
        AppScenario::SetUp();
        Boot(5);
    }
    /// Loads the menu and waits out its reveal (the cover takes pointers and focus alike).
    void OpenMain() {
        ASSERT_TRUE(engine().scenes().LoadSceneNow("Main"));
        engine().StepSeconds(0.5f);
    }
    /// Waits out the new scene's reveal as well.
    bool WaitForScene(const std::string& name, float seconds = 3) { return AppScenario::WaitForScene(name, seconds, 0.5f); }
    std::string Focused() {
        GameObject* go = engine().Service<UiInputRouter>().Selected();
        return go ? go->name : "none";
    }
    /// Tabs until `name` has the focus; false when a full round never reaches it.
    bool TabTo(const std::string& name) {
        for (int i = 0; i < 100 && Focused() != name; ++i) Key("Tab");
        return Focused() == name;
    }
    /// Dialogs and tips on the menu's dialog canvas with this name, not yet taken down.
    int LiveObjectsNamed(const std::string& name) {
        GameObject* canvas = scene().Find("Canvas_Dialogs");
        if (!canvas) return 0;
        int n = 0;
        for (Transform* t : canvas->transform().children())
            if (t->gameObject().name == name && !t->gameObject().IsDestroyed()) ++n;
        return n;
    }
};

TEST_F(MenuKeysScenario, ReturnAndEscapeOnEachDialogDoWhatItsButtonsDo) {
    struct Case {
        const char* dialog;
        const char* key;
        bool quits;
    };
    const Case cases[] = {
        {"Dialog_Locked", "Return", false},      // its one button, "OK", closes it
        {"Dialog_Locked", "Escape", false},      // so does Escape, and no quit dialog follows
        {"Dialog_Quit_game?", "Escape", false},  // "Cancel"
        {"Dialog_Quit_game?", "Return", true},   // "Quit" is its main button (last: it ends the run)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " + " + c.key);
        OpenMain();
        if (std::string(c.dialog) == "Dialog_Locked") {
            ASSERT_TRUE(TabTo("BTN_Survival"));
            Key("Return");  // survival is locked on a fresh save
        } else {
            Key("Escape");
        }
        engine().StepSeconds(0.4f);
        ASSERT_EQ(LiveObjectsNamed(c.dialog), 1);
        Key(c.key);
        engine().StepSeconds(1);
        EXPECT_EQ(LiveObjectsNamed(c.dialog), 0) << "the dialog is gone";
        EXPECT_EQ(LiveObjectsNamed("Dialog_Quit_game?"), 0) << "and no other dialog came up";
        EXPECT_EQ(engine().input().QuitRequested(), c.quits);
        EXPECT_EQ(SceneName(), "Main") << "nothing behind the dialog answered the key";
    }
}

TEST_F(MenuKeysScenario, WhileADialogIsUpTheMenuBehindIsOutOfReach) {
    OpenMain();
    Key("Escape");
    engine().StepSeconds(0.4f);
    for (const char* key : {"Down", "Down", "Tab", "Right", "Up"}) {
        Key(key);
        EXPECT_TRUE(Focused() == "BTN_Positive" || Focused() == "BTN_Negative") << key << ": " << Focused();
    }
    Key("Escape");
    engine().StepSeconds(0.5f);
    EXPECT_EQ(LiveObjectsNamed("Dialog_Quit_game?"), 0);
    Key("Down");
    EXPECT_NE(Focused().rfind("BTN_", 0), std::string::npos) << "the focus is back in the menu";
    EXPECT_TRUE(Focused() != "BTN_Positive" && Focused() != "BTN_Negative");
}

TEST_F(MenuKeysScenario, TheKeyboardAloneReachesEveryMainMenuDestinationAndComesBack) {
    struct Case {
        const char* button;
        const char* scene;  ///< where it leads
        const char* shown;  ///< what the menu shows instead when it cannot go there (yet)
    };
    const Case cases[] = {
        {"BTN_Levels", "Levels", nullptr},
        {"BTN_Survival", "Survival", "Dialog_Locked"},
        {"BTN_Players", "Players", nullptr},
        {"BTN_Achievements", "Achievements", nullptr},
        {"BTN_Settings", "Settings", nullptr},
        {"BTN_Quit", nullptr, "Dialog_Quit_game?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.scene) ASSERT_TRUE(engine().scenes().HasScene(c.scene)) << "every destination is built";
        OpenMain();
        ASSERT_TRUE(TabTo(c.button)) << "Tab reaches it";
        Key("Return");
        const bool locked = std::string(c.button) == "BTN_Survival" && !GameSaver::IsUnlockSurvival();
        if (c.scene && !locked) {
            ASSERT_TRUE(WaitForScene(c.scene));
            Key("Escape");
            EXPECT_TRUE(WaitForScene("Main")) << "Escape comes back";
        } else {
            engine().StepSeconds(0.3f);
            ASSERT_EQ(LiveObjectsNamed(c.shown), 1);
            Key("Escape");
            engine().StepSeconds(0.5f);
            EXPECT_EQ(LiveObjectsNamed(c.shown), 0) << "Escape closes it";
            EXPECT_EQ(SceneName(), "Main");
            EXPECT_FALSE(engine().input().QuitRequested());
        }
    }
}

TEST_F(MenuKeysScenario, TheLevelListIsPlayedWithArrowsAndReturn) {
    GameSaver::SaveLevelComplete(1);
    GameSaver::UnlockNextLevel(1);
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Levels"));
    auto& levels = *scene().FindObjectOfType<LevelsManager>();
    ASSERT_TRUE(StepUntil([&] { return levels.ListComplete(); }, 2));
    engine().StepSeconds(0.5f);
    Key("Down");
    const std::string first = Focused();
    ASSERT_NE(first, "none");
    // Walk to the second level's row, which is open, and play it.
    ASSERT_TRUE(TabTo("Item_Level_2"));
    Key("Return");
    EXPECT_TRUE(WaitForScene("Level"));
    EXPECT_EQ(GameGlobalState::PlayLevelIndex, 2);
}

TEST_F(MenuKeysScenario, LockedOpenAndCompletedRowsLookApart) {
    GameSaver::SaveLevelComplete(1);
    GameSaver::SaveLevelBest(1, 1490);
    GameSaver::SaveLevelBest(2, 300);  // a best on a level not completed is not shown
    GameSaver::UnlockNextLevel(1);
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Levels"));
    auto& levels = *scene().FindObjectOfType<LevelsManager>();
    ASSERT_TRUE(StepUntil([&] { return levels.ListComplete(); }, 2));
    struct Look {
        float nameAlpha;
        bool padlock, mark;
        SpriteIcon icon;
    };
    auto look = [&](int k) {
        auto* item = scene().Find("Item_Level_" + std::to_string(k))->GetComponent<ItemLevel>();
        Image* mark = item->status.Get();
        return Look{item->levelName->color.a, item->locked->gameObject().activeSelf(), mark->gameObject().activeSelf(),
                    mark->icon};
    };
    const Look completed = look(1), open = look(2), locked = look(3);
    EXPECT_TRUE(completed.mark && !completed.padlock && completed.icon == SpriteIcon::Check);
    EXPECT_TRUE(open.mark && !open.padlock && open.icon != SpriteIcon::Check);
    EXPECT_TRUE(locked.padlock && !locked.mark);
    EXPECT_LT(locked.nameAlpha, 0.6f * open.nameAlpha) << "a locked row is dimmed";
    EXPECT_EQ(completed.nameAlpha, open.nameAlpha);
    auto best = [&](int k) {
        return scene().Find("Item_Level_" + std::to_string(k))->GetComponent<ItemLevel>()->best->text;
    };
    EXPECT_EQ(best(1), "Best 1,490");
    EXPECT_EQ(best(2), "");
    EXPECT_EQ(best(3), "");
}

}  // namespace
}  // namespace lumen
