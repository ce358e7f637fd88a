/*
 * Checks the in-game interface by loading a level scene in a HudWorld, publishing game events or
 * pressing widgets, and reading back the labels, hierarchy, saved settings and recorded events.
 * Data that the HUD takes at load, such as the level model, the mode and saved values, is prepared
 * before Load. LevelStates is created anew by each Load, so its counters are set afterwards.
 * HudWorld also plays the level timer's part by switching the state on pause and resume events,
 * which the menu tests depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/AchievementPrefabs.h"
#include "engine/core/Resources.h"
#include "engine/feedback/CountToStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/services/AchievementsService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/ingame/CheckBox.h"
#include "game/ui/ingame/GoalsTab.h"
#include "game/ui/ingame/InGameUIManager.h"
#include "game/ui/ingame/LevelCompleteUI.h"
#include "game/ui/ingame/LevelFailUI.h"
#include "game/ui/ingame/LevelShowup.h"
#include "game/ui/ingame/OptionsMenu.h"
#include "game/ui/ingame/ScoreUI.h"
#include "game/ui/ingame/SettingsTab.h"
#include "game/ui/ingame/SurvivalTab.h"
#include "game/ui/ingame/ToggleIndicator.h"
#include "tests/game/ui/ingame/HudTestWorld.h"

namespace lumen {
namespace {

using hudtest::HudWorld;

std::string TextOf(const Ref<TextLabel>& label) { return label ? label->text : "<none>"; }

// ---- HUD manager ----------------------------------------------------------------------------

TEST(InGameUIManagerTest, OnlyTheFirstResultOfALevelShowsAScreen) {
    struct Case {
        GameEventType first, second;
        size_t complete, fail;
    };
    for (const Case& c : {Case{GameEventType::GAME_COMPLETE, GameEventType::GAME_FAILED, 1, 0},
                          Case{GameEventType::GAME_FAILED, GameEventType::GAME_COMPLETE, 0, 1},
                          Case{GameEventType::GAME_COMPLETE, GameEventType::GAME_COMPLETE, 1, 0}}) {
        SCOPED_TRACE(ToString(c.first) + " then " + ToString(c.second));
        // A new world for each case gives the manager a level without a result, along with an
        // empty record of score changes.
        HudWorld world;
        world.Load(1);
        world.Publish(GameEventType::PAUSE_GAME);  // other codes change nothing
        world.Publish(c.first);
        // Both results go out through Publish rather than Decide, so the test itself never moves
        // LevelStates to Win or Fail. The second event must be ignored because a result was
        // already announced.
        world.Publish(c.second);
        world.engine.Step();
        EXPECT_EQ(world.CountOf<LevelCompleteUI>(), c.complete);
        EXPECT_EQ(world.CountOf<LevelFailUI>(), c.fail);
        EXPECT_EQ(world.scoreChanges.size(), c.complete) << "the complete screen awards its bonus once";
        // Later siblings are drawn over earlier ones, so the last child of the canvas is the one
        // in front.
        Transform& canvas = world.hud->transform();
        EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1)->gameObject().name,
                  c.complete ? "GO_LevelCompleteUI" : "GO_LevelFailUI")
            << "the screen is in front of the HUD";
    }
}

TEST(InGameUIManagerTest, TheQuestWidgetComesAfterOneAndAHalfSecondsBehindEverything) {
    struct Case {
        QuestType quest;
        const char* widget;  // nullptr: none
    };
    for (const Case& c : {Case{QuestType::Survival, nullptr}, Case{QuestType::CollectToken, "Token"},
                          Case{QuestType::FillupEnergy, "FillUp"}}) {
        SCOPED_TRACE(ToString(c.quest));
        HudWorld world;
        Resources& res = world.engine.resources();
        // Bare prefabs with known names replace the real progress widgets, so a widget can be
        // recognised by its name alone.
        res.AddPrefab(InGameUiPaths::TokenProgress, {"Token", [](GameObject& go) { go.AddComponent<RectTransform>(); }});
        res.AddPrefab(InGameUiPaths::FillUpProgress, {"FillUp", [](GameObject& go) { go.AddComponent<RectTransform>(); }});
        // Load(1) binds levels[0], so the quest type has to be changed here, before the scene is
        // built.
        GameGlobalState::levels[0]->questType = c.quest;
        world.Load(1);
        world.engine.StepSeconds(1.4f);
        EXPECT_EQ(world.hud->transform().GetChild(0)->gameObject().name, "GO_ScoreUI") << "nothing yet";
        // The two steps add up to 1.6 s and straddle the 1.5 s delay: nothing may exist at 1.4 s,
        // and the widget must be there now.
        world.engine.StepSeconds(0.2f);
        GameObject& first = world.hud->transform().GetChild(0)->gameObject();
        if (c.widget) {
            EXPECT_EQ(first.name, c.widget);
        } else {
            EXPECT_EQ(first.name, "GO_ScoreUI");
        }
        // The search covers the whole scene, so a widget of the wrong quest is noticed wherever it
        // was placed.
        EXPECT_EQ(world.scene().Find("Token") != nullptr, c.quest == QuestType::CollectToken);
        EXPECT_EQ(world.scene().Find("FillUp") != nullptr, c.quest == QuestType::FillupEnergy);
    }
}

TEST(InGameUIManagerTest, TheFirstUnlockCreatesTheToastOnceAndHandsItTheUnlock) {
    HudWorld world;
    RegisterAchievementPrefabs(world.engine.resources());
    int heard = 0;  // everyone else on the bus, such as the rules with their side effects
    // This counter tells a direct hand-over from a repeated publish: if the manager sent the first
    // unlock again for its new toast, `heard` would be 2 after one unlock.
    world.engine.bus().Subscribe<AchievementUnlockedEvent>([&heard](const AchievementUnlockedEvent&) { ++heard; });
    world.Load(1);
    // Counts the children of the displayer, one for each unlock shown. Zero also covers the time
    // before the displayer exists.
    const auto toastCount = [&world] {
        GameObject* displayer = world.scene().Find("GO_AchivementDisplayer");
        return displayer ? static_cast<int>(displayer->transform().childCount()) : 0;
    };
    world.engine.bus().Publish(AchievementUnlockedEvent{});
    EXPECT_EQ(toastCount(), 1) << "the new toast receives the unlock that made it";
    EXPECT_EQ(heard, 1) << "and the unlock is not published a second time";
    world.engine.bus().Publish(AchievementUnlockedEvent{});
    EXPECT_EQ(toastCount(), 2);
    EXPECT_EQ(heard, 2);
    // Deciding the level adds a result screen to the same canvas, which would cover the toast if
    // the order were not kept.
    world.Decide(false);
    Transform& canvas = world.hud->transform();
    EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1)->gameObject().name, "GO_AchivementDisplayer")
        << "the toast stays in front of the result screen";
    size_t toasts = 0;
    // Each comparison adds 0 or 1, so the sum is the number of displayers on the canvas; a second
    // unlock must not have made another.
    for (Transform* t : canvas.children()) toasts += t->gameObject().name == "GO_AchivementDisplayer";
    EXPECT_EQ(toasts, 1u);
}

// ---- pause menu -----------------------------------------------------------------------------

class PauseMenuTest : public ::testing::Test {
protected:
    // Pauses first and asks for the popup second, so HudWorld has already put the state into
    // Pausing when the menu opens. The scene must be loaded before this call.
    OptionsMenu* Open() {
        world.Publish(GameEventType::PAUSE_GAME);
        world.engine.bus().Publish(ShowPopupEvent{"Options"});
        return world.Find<OptionsMenu>();
    }
    HudWorld world;
};

TEST_F(PauseMenuTest, OnlyTheExactCodeOpensIt) {
    world.Load(1);
    // Wrong case, a trailing blank and an empty code must all miss, since the match is exact. The
    // two result names must not bring up result screens either, which the counts below confirm.
    for (const char* code : {"options", "Options ", "", "Level Complete", "Level Fail"}) {
        world.engine.bus().Publish(ShowPopupEvent{code});
    }
    OptionsMenu* menu = world.Find<OptionsMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(world.states->IsGamePlaying());
    EXPECT_EQ(world.Count("HIDE_JOYSTICK"), 0);
    EXPECT_EQ(world.CountOf<LevelCompleteUI>() + world.CountOf<LevelFailUI>(), 0u);
    // Half a second is long enough for the menu to fade in, as the second half of the test shows,
    // so an alpha of 0 here means that no fade was started.
    world.engine.StepSeconds(0.5f);
    EXPECT_EQ(menu->GetComponent<CanvasGroup>()->alpha, 0) << "nothing is shown";

    Open();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(world.states->IsGamePausing());
    EXPECT_EQ(world.Count("HIDE_JOYSTICK"), 1);
    world.engine.StepSeconds(0.5f);
    EXPECT_EQ(menu->GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(menu->GetComponent<CanvasGroup>()->interactable);
}

TEST_F(PauseMenuTest, ResumeBeforeSpawningResumesAtOnce) {
    world.Load(1);
    OptionsMenu* menu = Open();
    // Opening has already recorded PAUSE_GAME and HIDE_JOYSTICK; clearing leaves just what the
    // resume publishes.
    world.events.clear();
    ASSERT_TRUE(menu->menuResume->Submit());
    EXPECT_EQ(world.events, (std::vector<std::string>{"RESUME_GAME", "SHOW_JOYSTICK"}));
    // Four seconds outlast a count from three, so a countdown started by mistake would have added
    // its events by now.
    world.engine.StepSeconds(4);
    EXPECT_EQ(world.events.size(), 2u) << "no countdown follows";
    EXPECT_EQ(menu->GetComponent<CanvasGroup>()->alpha, 0) << "the menu closed";
    EXPECT_FALSE(menu->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(PauseMenuTest, ResumeAfterSpawningCountsThreeTwoOneThenResumes) {
    world.Load(1);
    // The spawn notice makes the difference from the test above: once enemies have spawned,
    // resuming goes through the countdown. It must follow Load, which replaces LevelStates.
    world.states->NotifySpawnEnemy();
    OptionsMenu* menu = Open();
    // With game time stopped, the count can finish only if it runs on real time.
    world.engine.time().timeScale = 0;  // what the level timer does on pause
    world.events.clear();
    ASSERT_TRUE(menu->menuResume->Submit());
    EXPECT_EQ(world.events, std::vector<std::string>{"SHOW_RESUME_COUNTDOWN"});
    auto* count = world.hud->Find("GO_ResumeCountdown/GO_Disc/TXT_Count")->GetComponent<TextLabel>();
    std::vector<std::string> shown;
    // Steps through 240 frames, about four seconds, and notes the text only when it changes. A
    // label that holds "3" for a second therefore adds one entry, and any text after "1" would
    // show up as a fourth.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        world.engine.Step();
        if (shown.empty() || shown.back() != count->text) shown.push_back(count->text);
        if (frame == 60 * 2) EXPECT_EQ(world.events.size(), 1u) << "still paused during the count";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(world.events, (std::vector<std::string>{"SHOW_RESUME_COUNTDOWN", "RESUME_GAME", "SHOW_JOYSTICK"}));
    world.events.clear();
    menu->Resume();
    EXPECT_TRUE(world.events.empty()) << "a closed menu does not resume again";
}

TEST_F(PauseMenuTest, ButtonsPublishNavigation) {
    world.Load(1);
    OptionsMenu* menu = Open();
    struct Case {
        Ref<Button> button;
        const char* event;
    };
    for (const Case& c : {Case{menu->menuHome, "GO_HOME"}, Case{menu->menuRestart, "RESTART_GAME"},
                          Case{menu->menuLevel, "GO_LEVELS"}}) {
        // Clearing before each press lets the comparison demand exactly one event per button. The
        // menu stays open, so the same instance serves all three cases.
        world.events.clear();
        ASSERT_TRUE(c.button && c.button->Submit()) << c.event;
        EXPECT_EQ(world.events, std::vector<std::string>{c.event});
    }
    EXPECT_TRUE(menu->IsOpen()) << "the controller changes the scene; the menu stays";
}

TEST_F(PauseMenuTest, EscapeOpensWhilePlayingAndResumesWhileOpenEnterResumes) {
    world.Load(1);
    world.Press("Escape");
    EXPECT_EQ(world.events, (std::vector<std::string>{"PAUSE_GAME", "HIDE_JOYSTICK"}));
    OptionsMenu* menu = world.Find<OptionsMenu>();
    EXPECT_TRUE(menu->IsOpen());
    world.events.clear();
    // The same key now means resume, because the first press left the menu open. The RESUME_GAME
    // event then returns the state to Playing through HudWorld, which lets the next Escape open
    // the menu again.
    world.Press("Escape");
    EXPECT_EQ(world.events, (std::vector<std::string>{"RESUME_GAME", "SHOW_JOYSTICK"}));
    EXPECT_FALSE(menu->IsOpen());

    world.Press("Escape");
    world.events.clear();
    world.Press("Return");
    EXPECT_EQ(world.events, (std::vector<std::string>{"RESUME_GAME", "SHOW_JOYSTICK"}));
    world.events.clear();
    world.Press("Return");
    EXPECT_TRUE(world.events.empty()) << "Enter does nothing while playing";
}

TEST_F(PauseMenuTest, EachModeShowsItsOwnPage) {
    for (GameMode mode : {GameMode::CAMPAIGN, GameMode::SURVIVAL}) {
        SCOPED_TRACE(ToString(mode));
        // The scene builder binds a copy of `mode`, so it has to be set before Load; changing it
        // later would not reach the built HUD.
        world.mode = mode;
        world.Load(1);
        OptionsMenu* menu = world.Find<OptionsMenu>();
        ASSERT_NE(menu, nullptr);
        const bool campaign = mode == GameMode::CAMPAIGN;
        EXPECT_EQ(menu->goalsTab->gameObject().activeSelf(), campaign);
        EXPECT_EQ(menu->survivalTab->gameObject().activeSelf(), !campaign);
        EXPECT_EQ(menu->menuLevel->gameObject().activeSelf(), campaign);
    }
}

TEST_F(PauseMenuTest, GoalsPageShowsTheQuestAndTheBonusSoFar) {
    // Levels are numbered from 1 but stored from 0: levels[1] is loaded as level 2, and levels[2]
    // as level 3.
    auto& token = *GameGlobalState::levels[1];
    token.questType = QuestType::CollectToken;
    token.requireValue = 10;
    auto& zone = *GameGlobalState::levels[2];
    zone.questType = QuestType::FillupEnergy;
    zone.levelTime = 45;
    GameSaver::SaveLevelComplete(3);  // a replay: half the spawner bonus
    struct Case {
        int level;
        const char *title, *requireText, *requireValue, *score;
    };
    // Token levels show taken over required, here 3 of 10, while energy levels show the level time
    // of 45 in seconds. Level 3 ends with the lower score, 540 against 580, although HudWorld
    // gives it the larger levelBonus, 250 against 200, because its spawner bonus is halved.
    for (const Case& c : {Case{2, "- Level 002 -", "Token Required", "3/10", "580"},
                          Case{3, "- Level 003 -", "Time Required", "45s", "540"}}) {
        SCOPED_TRACE(c.title);
        world.Load(c.level);
        // The counters go in between Load, which creates a fresh LevelStates, and Open, after
        // which the page must show them.
        world.states->questValueTaken = 3;
        world.states->spawnerPassed = 4;
        world.states->starTaken = 1;
        Open();
        GoalsTab* tab = world.Find<GoalsTab>();
        EXPECT_EQ(TextOf(tab->level), c.title);
        EXPECT_EQ(TextOf(tab->quest), world.level->questName());
        EXPECT_EQ(TextOf(tab->requireText), c.requireText);
        EXPECT_EQ(TextOf(tab->requireValue), c.requireValue);
        EXPECT_EQ(TextOf(tab->spawnerSpawned), "4");
        EXPECT_EQ(TextOf(tab->bountyTaken), "1");
        EXPECT_EQ(TextOf(tab->scoreTaken), c.score);
    }
}

TEST_F(PauseMenuTest, SurvivalPageShowsTimeAndBonus) {
    world.mode = GameMode::SURVIVAL;
    world.Load(1);
    world.states->survivalAliveMiliseconds = 83'450;
    world.states->spawnerPassed = 7;
    world.states->starTaken = 2;
    Open();
    SurvivalTab* tab = world.Find<SurvivalTab>();
    // 83,450 ms is 1 minute, 23 seconds and 450 ms; the tenths are cut off rather than rounded,
    // which gives .4.
    EXPECT_EQ(TextOf(tab->time), "01:23.4");
    EXPECT_EQ(TextOf(tab->spawnerSpawned), "7");
    EXPECT_EQ(TextOf(tab->bountyTaken), "2");
    EXPECT_EQ(TextOf(tab->scoreTaken), "1035");
}

// ---- settings page --------------------------------------------------------------------------

TEST(SettingsTabTest, ShowsSavedSettingsAndSavesEveryChange) {
    HudWorld world;
    // These saves come before the subscriptions, so anything they publish stays out of `changes`,
    // and before Load, so the widgets start from them.
    GameSaver::EnableMusic(false);
    GameSaver::UpdateController(1);
    std::vector<std::string> changes;
    std::vector<int> sides;
    world.engine.bus().Subscribe<GameSettingChangeEvent>(
        [&](const GameSettingChangeEvent& e) { changes.push_back(e.key + "=" + (e.value ? "on" : "off")); });
    world.engine.bus().Subscribe<SwitchControllerUISideEvent>([&](const SwitchControllerUISideEvent& e) { sides.push_back(e.side); });
    world.Load(1);
    SettingsTab* tab = world.Find<SettingsTab>();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->sound->IsOn());
    EXPECT_FALSE(tab->music->IsOn());
    // Controller 1 is the "on" position of the switch and controller 2 is "off".
    EXPECT_TRUE(tab->controller->IsOn());
    EXPECT_TRUE(changes.empty()) << "showing the settings changes none";

    tab->sound->Toggle();
    tab->vibration->Toggle();
    EXPECT_EQ(changes, (std::vector<std::string>{"sound=off", "vibration=off"}));
    // Asks GameSaver rather than the widget, since a widget could flip without its new value being
    // stored.
    EXPECT_FALSE(GameSaver::Load().setting.sound);
    EXPECT_FALSE(GameSaver::Load().setting.vibration);

    tab->controller->Toggle();
    // The switch starts on at 1, so the first toggle stores 2 and the second returns to 1. The
    // side events must report the same two values in that order.
    EXPECT_EQ(GameSaver::Load().setting.controller, 2);
    tab->controller->Toggle();
    EXPECT_EQ(GameSaver::Load().setting.controller, 1);
    EXPECT_EQ(sides, (std::vector<int>{2, 1}));
}

TEST(SettingsTabTest, WidgetsFlipOnPointerDownAndTheKnobSlidesWhilePaused) {
    HudWorld world;
    world.Load(1);
    SettingsTab* tab = world.Find<SettingsTab>();
    // Stopped game time proves that the knob slides on real time, as it must in a pause menu.
    world.engine.time().timeScale = 0;
    ToggleIndicator& toggle = *tab->controller;
    RectTransform& knob = *toggle.indicator;
    const float W = toggle.GetComponent<RectTransform>()->size().x, w = knob.size().x;
    world.engine.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(knob.anchoredPosition.x, -w * 0.5f) << "controller 2: off, knob on the left";
    toggle.OnPointerDown({});
    world.engine.StepSeconds(0.3f);
    // The two ends depend on both widths. With W = 100 and w = 40, the knob rests at -20 when off
    // and at 30 when on.
    EXPECT_FLOAT_EQ(knob.anchoredPosition.x, W * 0.5f - w * 0.5f);

    CheckBox& sound = *tab->sound;
    auto* image = sound.GetComponent<Image>();
    EXPECT_EQ(image->icon, SpriteIcon::Check);
    // No frame is stepped after this press, so both the value and the icon have to change at once.
    sound.OnPointerDown({});
    EXPECT_FALSE(sound.IsOn());
    EXPECT_EQ(image->icon, sound.uncheck.icon);
}

// ---- score label and level card -------------------------------------------------------------

TEST(ScoreUITest, ShowsTheNewTotalAndCountsFromThePreviousOne) {
    HudWorld world;
    GameSaver::ChangeScore(1000);
    world.Load(1);
    ScoreUI* score = world.Find<ScoreUI>();
    EXPECT_EQ(TextOf(score->scoreText), "1,000");
    // ChangeScore takes a difference, not a total: 1000 + 250 makes 1250. The count has to start
    // from the old total, so `from` is 1000 and not 0.
    GameSaver::ChangeScore(250);
    CountToStep* count = score->scoreChangeFB->FindStep<CountToStep>();
    EXPECT_EQ(count->from, 1000);
    EXPECT_EQ(count->to, 1250);
    EXPECT_TRUE(score->scoreChangeFB->IsPlaying());
    world.engine.StepSeconds(1);
    EXPECT_EQ(TextOf(score->scoreText), "1,250");
}

TEST(LevelShowupTest, BadgesFollowTheLevelAndTheCardFillsOnItsEvent) {
    HudWorld world;
    // levels[3] is level 4. It is filled in before Load because the badges are chosen without
    // waiting for the start event.
    auto& m = *GameGlobalState::levels[3];
    m.questType = QuestType::CollectToken;
    m.requireValue = 5;
    m.theme = LevelTheme::DARK;
    m.arenaScaleRate = 1.2f;
    m.TimeLordMode = true;
    m.description = "Tokens in the dark";
    world.Load(4);
    LevelShowup* card = world.Find<LevelShowup>();
    ASSERT_NE(card, nullptr);
    struct Case {
        Ref<GameObject> badge;
        bool shown;
    };
    // One level carries several traits together, so the badges have to be decided independently. A
    // scale of 1.2 is above 1 and shows the bigger-arena badge but not the smaller one.
    for (const Case& c : {Case{card->mdSurvive, false}, Case{card->mdCollect, true}, Case{card->mdSafeZone, false},
                          Case{card->mdTheme, true}, Case{card->mdArenaBigger, true}, Case{card->mdArenaSmaller, false},
                          Case{card->mdTimelord, true}})
        EXPECT_EQ(c.badge->activeSelf(), c.shown) << c.badge->name;
    EXPECT_EQ(TextOf(card->levelTitle), "") << "filled only on its event";
    world.Publish(GameEventType::SHOW_LEVEL_START_INFO);
    EXPECT_EQ(TextOf(card->levelTitle), "Level 004");
    // Type and time are compared with the model's own strings, so a change of wording there does
    // not break this test.
    EXPECT_EQ(TextOf(card->levelType), m.questShortName());
    EXPECT_EQ(TextOf(card->levelTime), m.questRequiredValue());
    EXPECT_EQ(TextOf(card->levelDescription), "Tokens in the dark");
    EXPECT_TRUE(card->showFeedback->IsPlaying());
}

}  // namespace
}  // namespace lumen
