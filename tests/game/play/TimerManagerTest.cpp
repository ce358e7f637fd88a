/*
 * Tests how TimerManager sets the engine's time scale in answer to game events, slow-motion
 * requests and the player's stick. The fixture registers a small scene, loads it and keeps the
 * manager and the level states at hand. Tests then publish on the engine's bus, step a frame and
 * read the scale. Covered are pausing and resuming, time that follows the stick on TimeLord
 * levels, and the return to normal time on leaving.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/TimeScaleStep.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/play/TimerManager.h"

namespace lumen {
namespace {

// A level scene reduced to what the time control needs: the manager and its three sequences,
// each a single instant time-scale step, as the level scene authors them.
struct TimerFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<LevelDataModel> level = std::make_shared<LevelDataModel>();
    std::shared_ptr<LevelStates> states;
    TimerManager* manager = nullptr;

    // Must run first in each test, since manager and states are null until the scene is loaded.
    // The mode is written to the level before the load, so the manager finds it in place from its
    // first frame.
    void Load(bool timeLord) {
        level->TimeLordMode = timeLord;
        engine.scenes().Register("T", [this](Scene& s) {
            s.container().Bind<LevelDataModel>(level);
            s.container().Bind<LevelStates>(std::make_shared<LevelStates>());
            auto makeSeq = [&](const char* name, TimeScaleStep::Mode mode, float scale) {
                auto& seq = s.CreateObject(name).AddComponent<FeedbackSequence>();
                // Resuming has to play while the time scale is 0, where a sequence on game time
                // would make no progress.
                seq.timeBase = TimeBase::Real;
                auto& step = seq.AddStep<TimeScaleStep>();
                step.mode = mode;
                step.timeScale = scale;
                return seq.SelfRef<FeedbackSequence>();
            };
            GameObject& go = s.CreateObject("TimerManager");
            manager = &go.AddComponent<TimerManager>();
            manager->pauseFeedback = makeSeq("FB_Pause", TimeScaleStep::Mode::Change, 0);
            manager->resumeFeedback = makeSeq("FB_Resume", TimeScaleStep::Mode::Reset, 1);
            manager->changeTimeScaleFeedback = makeSeq("FB_ChangeTimeScale", TimeScaleStep::Mode::Change, 1);
        });
        engine.scenes().LoadSceneNow("T");
        states = engine.ActiveScene()->container().ResolveShared<LevelStates>();
        engine.Step();
    }
    // Steps one frame after publishing, so that a feedback sequence started by the event has run
    // before the scale is read.
    void Send(GameEventType type) {
        engine.bus().Publish(MyGameEvent(type));
        engine.Step();
    }
    // The stick points along x, so its length is exactly the number passed in.
    void Move(float length) {
        engine.bus().Publish(PlayerMoveEvent{{length, 0}});
        engine.Step();
    }
    float Scale() const { return engine.time().timeScale; }
};

TEST_F(TimerFixture, PauseFreezesAndResumeRestoresTheSlowTimeScale) {
    Load(false);
    engine.bus().Publish(TimeScaleEvent(0.2f, "powerup"));
    engine.Step();
    EXPECT_FLOAT_EQ(Scale(), 0.2f);
    Send(GameEventType::PAUSE_GAME);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(states->IsGamePausing());
    // Storing the current scale here would overwrite 0.2 with 0, and the resume below would leave
    // the game frozen.
    Send(GameEventType::PAUSE_GAME);  // pausing again at scale 0 keeps the stored scale
    EXPECT_FLOAT_EQ(manager->BeforePauseTimeScale, 0.2f);
    Send(GameEventType::RESUME_GAME);
    EXPECT_FLOAT_EQ(Scale(), 0.2f);
    EXPECT_TRUE(states->IsGamePlaying());

    // A second round at another scale shows that each pause stores the scale anew: a leftover 0.2
    // would come back on this resume.
    engine.bus().Publish(TimeScaleEvent(1.0f, "powerup"));
    engine.Step();
    Send(GameEventType::PAUSE_GAME);
    Send(GameEventType::RESUME_GAME);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(TimerFixture, MovementNeverChangesTimeOutsideTimeLordLevels) {
    Load(false);
    Send(GameEventType::START_TIMER);
    Send(GameEventType::START_LEVEL_SPAWN);
    // On a TimeLord level that is spawning, this push would slow time to 0.3.
    Move(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(TimerFixture, TimeLordTimeFollowsTheStickButNotBelowAFifth) {
    Load(true);
    Move(0.5f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "before spawning time does not follow";
    Send(GameEventType::START_LEVEL_SPAWN);
    Move(0.5f);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    // The scale is the stick's length with a floor of 0.2: 0.5 gives 0.5, a resting stick gives
    // 0.2 instead of stopping time, and a full push gives 1.
    Move(0.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.2f);
    Move(1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    engine.bus().Publish(PlayerDeadEvent{});
    // Were time still following, the resting stick would pull the scale down to 0.2.
    Move(0.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "death stops following";
}

TEST_F(TimerFixture, LeavingTheLevelRestoresNormalTime) {
    Load(true);
    Send(GameEventType::START_LEVEL_SPAWN);
    Move(0.0f);
    ASSERT_FLOAT_EQ(Scale(), 0.2f);
    Send(GameEventType::GO_HOME);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // With the flag left set, a later stick movement could slow time again after the level is
    // gone.
    EXPECT_FALSE(manager->timeScaleFollowPlayerMovement);
}

}  // namespace
}  // namespace lumen
