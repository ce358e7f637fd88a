/*
 * Exercises the in-level overlay with its clock, menu button and placement, built by the real
 * prefab code inside a test world. Tests publish game events or pointer input, step the engine and
 * read the labels, positions and the events the world recorded. A feedback sequence animates the
 * clock's text, and the overlay reads that text back to report the end of a campaign level or the
 * time survived. The remaining tests cover the side the controls sit on, hiding during a pause,
 * and layouts on other screen shapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/prefabs/HudPrefabs.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/player/ControllerUI.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace lumen {
namespace {

// The overlay as the level builds it, on a 1920 x 1080 screen.
class ControllerUITest : public ::testing::Test {
protected:
    playertest::World w;
    ControllerUI* ui = nullptr;

    // Screen, mode, level time and controller setting are all put in place before the overlay is
    // built, because it takes its texts and its side from them. The controller setting is saved
    // outside the world, so each Build writes it and does not rely on what another test left. The
    // record is cleared after the first frame, so the counts in a test start from zero.
    void Build(GameMode mode = GameMode::CAMPAIGN, int levelTime = 3, int controller = 2) {
        w.engine.screen() = {1920, 1080};
        *w.mode = mode;
        w.level->levelTime = levelTime;
        GameSaver::UpdateController(controller);
        ui = BuildControllerOverlay(w.scene(), nullptr).GetComponent<ControllerUI>();
        w.engine.Step();
        w.rec.Clear();
    }
    const std::string& Countdown() const { return ui->countdownLabel->text; }
    Vec2 MenuPosition() const { return ui->menuBtn->GetComponent<RectTransform>()->CanvasPosition(); }
    // Measures the label's parent, the object that carries the clock's place on the canvas.
    // Positions are in canvas units with y growing upwards, so the distance from the top is the
    // canvas height minus y.
    Vec2 TimerPosition() const {
        return ui->countdownLabel->transform().parent()->gameObject().GetComponent<RectTransform>()->CanvasPosition();
    }
};

TEST(ControllerUIClock, ReadsItsOwnTexts) {
    struct Case {
        const char* text;
        bool ok;
        int64_t ms;
    };
    for (const Case c : {Case{"0:30.0", true, 30000}, Case{"0:07.5", true, 7500}, Case{"0:00.4", true, 400},
                         Case{"0:00.0", true, 0}, Case{"0:10.0", true, 10000}, Case{"", false, 0},
                         Case{"0:", false, 0}, Case{"abc", false, 0}}) {
        // Starts at -1, a value none of the cases expects, so a reader that reports success
        // without writing the time is caught. After a failed read the value is not examined.
        int64_t ms = -1;
        EXPECT_EQ(ControllerUI::ReadCampaignClock(c.text, ms), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(ms, c.ms) << c.text;
    }
    int64_t ms = 0;
    // The survival text has no minutes part: 125.3 is 125 whole seconds and three tenths, 125 *
    // 1000 + 3 * 100 = 125300 ms.
    ASSERT_TRUE(ControllerUI::ReadSurvivalClock("125.3", ms));
    EXPECT_EQ(ms, 125300);
    ASSERT_TRUE(ControllerUI::ReadSurvivalClock("000.0", ms));
    EXPECT_EQ(ms, 0);
    EXPECT_EQ(ControllerUI::CampaignClockText(30), "0:30.0");
    EXPECT_EQ(ControllerUI::CampaignClockText(5), "0:05.0");
}

TEST_F(ControllerUITest, CampaignClockCountsDownAndAnnouncesTheEnd) {
    Build(GameMode::CAMPAIGN, 3);
    EXPECT_EQ(Countdown(), "0:03.0");
    EXPECT_EQ(ui->countdownLabel->color.a, 0) << "invisible until the timer starts";
    w.engine.StepSeconds(1);
    EXPECT_EQ(w.rec.Count("FINISH_LEVEL_SPAWN"), 0) << "the full level time reads above zero";

    w.Publish(GameEventType::START_TIMER);
    w.engine.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(ui->countdownLabel->color.a, 1) << "faded in within 0.3 s";
    EXPECT_EQ(Countdown(), "0:02.5");
    // 0.5 and 2.3 s make 2.8 s of the 3 s, which leaves 0.2 on the clock. The next half second
    // passes zero by 0.3 s.
    w.engine.StepSeconds(2.3f);
    EXPECT_EQ(Countdown(), "0:00.2");
    EXPECT_EQ(w.rec.Count("FINISH_LEVEL_SPAWN"), 0);

    w.engine.StepSeconds(0.5f);
    EXPECT_EQ(Countdown(), "0:00.0");
    // The event repeats on each frame at zero, so the number so far depends on the frame in which
    // the text reached 0:00.0. The test takes it as a base and counts exact frames from there.
    const int atZero = w.rec.Count("FINISH_LEVEL_SPAWN");
    EXPECT_GE(atZero, 1);
    w.engine.StepFrames(3);
    EXPECT_EQ(w.rec.Count("FINISH_LEVEL_SPAWN"), atZero + 3) << "every playing frame until the level is decided";
    w.states->ChangeGameState(GameState::Win);
    w.engine.StepFrames(3);
    EXPECT_EQ(w.rec.Count("FINISH_LEVEL_SPAWN"), atZero + 3);
}

TEST_F(ControllerUITest, PausingStopsTheClock) {
    Build(GameMode::CAMPAIGN, 20);
    w.Publish(GameEventType::START_TIMER);
    w.engine.StepSeconds(1);
    const std::string atOne = Countdown();
    EXPECT_EQ(atOne, "0:19.0");

    // Sets the frozen time and the game state by hand, without PAUSE_GAME, so the clock's own
    // response to them is what gets tested.
    w.engine.time().timeScale = 0;  // what the pause does to game time
    w.states->ChangeGameState(GameState::Pausing);
    w.engine.StepSeconds(2);
    EXPECT_EQ(Countdown(), atOne);
    w.engine.time().timeScale = 1;
    w.states->ChangeGameState(GameState::Playing);

    // Game time runs again here, so the clock can stand still only because its sequence is paused.
    // END_TIMER then stops the sequence altogether, and the text stays where it was without
    // counting as the end of the level.
    w.Publish(GameEventType::PAUSE_TIMER);
    w.engine.StepSeconds(2);
    EXPECT_EQ(Countdown(), atOne) << "PAUSE_TIMER freezes the clock sequence";
    EXPECT_TRUE(ui->timeLabelFeedback->IsPaused());

    w.Publish(GameEventType::END_TIMER);
    EXPECT_FALSE(ui->timeLabelFeedback->IsPlaying());
    w.engine.StepSeconds(1);
    EXPECT_EQ(Countdown(), atOne);
    EXPECT_EQ(w.rec.Count("FINISH_LEVEL_SPAWN"), 0);
}

TEST_F(ControllerUITest, SurvivalClockCountsUpIntoTheLevelState) {
    Build(GameMode::SURVIVAL);
    EXPECT_EQ(ui->countupLabel->text, "000.0");
    w.Publish(GameEventType::START_TIMER);
    w.engine.StepSeconds(2);
    EXPECT_EQ(ui->countupLabel->text, "002.0");
    // The state is read back from the text, which shows tenths, and the sequence may be a frame
    // off; hence the tolerance of 20 ms.
    EXPECT_NEAR(static_cast<double>(w.states->survivalAliveMiliseconds), 2000, 20);
    EXPECT_EQ(w.rec.Count("FINISH_LEVEL_SPAWN"), 0);
    // Writing the label by hand proves that the survived time comes from the text. The sequence
    // has to be stopped before the step, or it would write its own time over 125.3.
    ui->countupLabel->text = "125.3";
    ui->timeLabelFeedback->Stop();
    w.engine.Step();
    EXPECT_EQ(w.states->survivalAliveMiliseconds, 125300);
}

TEST_F(ControllerUITest, MenuButtonPausesThenOpensTheOptions) {
    Build();
    // Pointer events use screen positions, unlike the canvas positions compared in the placement
    // tests.
    const Vec2 at = ui->menuBtn->GetComponent<RectTransform>()->ScreenPosition();
    w.engine.input().PushPointer({1, PointerPhase::Down, at});
    w.engine.Step();
    // Press and release share pointer id 1 and the same spot, each with a frame of its own, so
    // that the button sees a complete click.
    w.engine.input().PushPointer({1, PointerPhase::Up, at});
    w.engine.Step();
    // The order matters: the game is paused before the options popup opens.
    EXPECT_EQ(w.rec.events, (std::vector<std::string>{"PAUSE_GAME", "popup Options"}));
}

TEST_F(ControllerUITest, PlacementFollowsTheControllerSetting) {
    Build(GameMode::CAMPAIGN, 30, 2);
    const Vec2 timer = TimerPosition(), menu = MenuPosition();
    // The two numberings run crosswise: controller 2 gives side 1, the authored layout, and
    // controller 1 gives side 2, the mirrored one.
    EXPECT_EQ(ui->positionSide, 1);
    EXPECT_EQ(ui->countdownLabel->align, TextAlign::Left);
    EXPECT_NEAR(menu.x, 96, 1e-3f);

    // No step follows, so the overlay must move while the event is being published. Mirroring
    // replaces x by the width minus x, which takes the menu button from 96 to 1824, and leaves y
    // alone.
    w.engine.bus().Publish(SwitchControllerUISideEvent{1});  // joystick mirrored to the left
    EXPECT_EQ(ui->positionSide, 2);
    EXPECT_EQ(ui->countdownLabel->align, TextAlign::Right);
    EXPECT_NEAR(MenuPosition().x, 1920 - 96, 1e-3f);
    EXPECT_NEAR(MenuPosition().y, menu.y, 1e-3f);
    EXPECT_NEAR(TimerPosition().x, 1920 - timer.x, 1e-3f);

    // A second world gets no switch event, so its mirrored layout can come only from the saved
    // setting, which has to be written before the overlay is built.
    playertest::World fresh;
    fresh.engine.screen() = {1920, 1080};
    GameSaver::UpdateController(1);
    auto* mirrored = BuildControllerOverlay(fresh.scene(), nullptr).GetComponent<ControllerUI>();
    fresh.engine.Step();
    EXPECT_EQ(mirrored->positionSide, 2);
    EXPECT_EQ(mirrored->countdownLabel->align, TextAlign::Right);
}

TEST_F(ControllerUITest, HidesWithThePauseAndShowsOnResume) {
    Build();
    auto* group = ui->GetComponent<CanvasGroup>();
    // Both pairs run on the same overlay. Each round ends with the group visible and the time
    // scale back at 1, so the second starts under the same conditions as the first.
    for (auto [hide, show] : {std::pair{GameEventType::PAUSE_GAME, GameEventType::RESUME_GAME},
                              std::pair{GameEventType::HIDE_JOYSTICK, GameEventType::SHOW_JOYSTICK}}) {
        w.Publish(hide);
        w.engine.time().timeScale = 0;  // the fades run in real time
        w.engine.StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(group->alpha, 0) << ToString(hide);
        EXPECT_FALSE(group->blocksRaycasts) << "a hidden menu button cannot be pressed";
        w.Publish(show);
        w.engine.StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(group->alpha, 1) << ToString(show);
        EXPECT_TRUE(group->blocksRaycasts);
        w.engine.time().timeScale = 1;
    }
}

TEST_F(ControllerUITest, LevelChangeEmptiesTheCountdown) {
    Build(GameMode::SURVIVAL);
    auto next = std::make_shared<LevelDataModel>();
    // The overlay must take the new model and empty the text during the publish itself, as no
    // frame is stepped before the checks.
    w.engine.bus().Publish(LevelModelChangeEvent{w.level, next});
    EXPECT_EQ(ui->levelDataModel, next);
    EXPECT_EQ(Countdown(), "");
}

TEST_F(ControllerUITest, TheClockAndTheMenuButtonKeepTheirPlaceWhenTheScreenChangesShape) {
    Build();
    const Vec2 start{1920, 1080};
    const Vec2 timer = TimerPosition(), menu = MenuPosition();
    // The authored distances are taken at 1920 x 1080, where canvas units and pixels coincide: the
    // clock from the centre and the top, the menu button from the left and the top.
    const float timerFromCentre = timer.x - start.x / 2, timerFromTop = start.y - timer.y;
    const float menuFromLeft = menu.x, menuFromTop = start.y - menu.y;  // controller 2: the authored side
    struct Case {
        const char* name;
        int w, h;
    };
    for (const Case c : {Case{"19.5:9", 2340, 1080}, Case{"4:3", 1440, 1080}, Case{"upright", 1080, 2340}}) {
        SCOPED_TRACE(c.name);
        w.engine.screen() = {c.w, c.h};
        w.engine.StepFrames(2);
        // The canvas need not measure the same as the screen in pixels, so the edges come from the
        // root canvas's own size after the change.
        const Vec2 size = ui->countdownLabel->GetComponent<RectTransform>()->RootCanvas()->Size();
        EXPECT_NEAR(TimerPosition().x - size.x / 2, timerFromCentre, 0.5f);
        EXPECT_NEAR(size.y - TimerPosition().y, timerFromTop, 0.5f) << "the clock stays at the top";
        EXPECT_NEAR(MenuPosition().x, menuFromLeft, 0.5f);
        EXPECT_NEAR(size.y - MenuPosition().y, menuFromTop, 0.5f);
    }
}

}  // namespace
}  // namespace lumen
