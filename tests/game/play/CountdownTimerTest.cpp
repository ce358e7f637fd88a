/*
 * Drives a CountdownTimer through real engine frames and counts its start, update and finish
 * callbacks. Each test wires the counters before it calls Start or Stop, then steps the engine and
 * reads them back. Together they fix when the timer finishes, that it can finish more than once,
 * and that it counts in scaled game time.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/play/CountdownTimer.h"

namespace lumen {
namespace {

struct Counts {
    int start = 0, update = 0, finish = 0;
};

// Call this before Start: the tests expect OnStart to have fired by the time Start returns,
// without an engine step.
void Wire(CountdownTimer& t, Counts& c) {
    t.OnStart.push_back([&] { c.start++; });
    t.OnUpdate.push_back([&](float) { c.update++; });
    t.OnFinish.push_back([&] { c.finish++; });
}

TEST(CountdownTimer, FinishesOnceOnTheFirstFrameThatStartsAtOrBelowZero) {
    Engine engine;
    CountdownTimer timer(engine, 0.1f);  // six steps of 1/60 s
    Counts c;
    Wire(timer, c);
    timer.Start();
    EXPECT_EQ(c.start, 1);
    int finishedAt = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        engine.Step();
        if (c.finish == 1 && finishedAt == 0) finishedAt = frame;
    }
    EXPECT_EQ(c.finish, 1);
    // Six steps may leave a tiny remainder above zero. Then frame 7 still starts positive and the
    // finish falls on frame 8.
    EXPECT_TRUE(finishedAt == 7 || finishedAt == 8) << finishedAt;  // 0.1 s of float steps
    EXPECT_EQ(c.update, finishedAt) << "the finishing frame still updates once";
    EXPECT_TRUE(timer.isStoped);
}

TEST(CountdownTimer, AddTimeRevivesAFinishedTimer) {
    Engine engine;
    CountdownTimer timer(engine, 0.0f);
    Counts c;
    Wire(timer, c);
    timer.Start();
    engine.Step();
    EXPECT_EQ(c.finish, 1) << "a timer started at zero finishes on its first frame";
    timer.AddTime(1.0f);
    engine.StepSeconds(0.9f);
    EXPECT_EQ(c.finish, 1);
    engine.StepSeconds(0.2f);
    EXPECT_EQ(c.finish, 2);
}

TEST(CountdownTimer, StopFinishesEvenIfNeverStartedAndDestroyReleasesTheTicks) {
    Engine engine;
    CountdownTimer timer(engine, 5.0f);
    Counts c;
    Wire(timer, c);
    timer.Stop();
    EXPECT_EQ(c.finish, 1);
    EXPECT_EQ(c.start, 0);
    timer.AddTime(1);
    timer.Start();
    timer.OnDestroy();
    EXPECT_EQ(c.finish, 2);
    timer.AddTime(1);
    engine.StepFrames(5);
    EXPECT_EQ(c.update, 0);
}

TEST(CountdownTimer, FrozenGameTimeHoldsTheCountdown) {
    Engine engine;
    CountdownTimer timer(engine, 0.05f, "Shield");
    EXPECT_EQ(timer.TAG, "Shield");
    Counts c;
    Wire(timer, c);
    timer.Start();
    // Thirty frames are half a second, ten times the countdown, so a timer on real time would
    // finish here.
    engine.time().timeScale = 0;
    engine.StepFrames(30);
    EXPECT_EQ(c.finish, 0);
    EXPECT_FLOAT_EQ(timer.remainingTime, 0.05f);
}

}  // namespace
}  // namespace lumen
