/*
 * Checks on which step, and in which order, coroutines and repeating calls of a component resume.
 * Tests start routines on components, advance the engine by a set number of steps, and compare the
 * frame numbers the routines noted down. The expected numbers rest on 60 steps a second and on a
 * frame count of 0 before the first step, so a wait of 0.05 s takes three steps. The first group
 * uses one component and covers timing, stopping and nesting. The second uses several components
 * that share a log, to pin down order while long timed waits are pending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace lumen {
namespace {

class Runner : public Component {
public:
    std::vector<uint64_t> marks;  // frame numbers at which the routine reached a point
    Routine WaitThenMark(float seconds) {
        co_await Wait(seconds);
        marks.push_back(time().frameCount);
    }
    // Started at frame 0, it marks 0 and then 1 after NextFrame. The child begins its wait in
    // frame 1 and ends it in frame 4, and the parent goes on within that same step, giving 0, 1,
    // 1004, 4.
    Routine Chain() {
        marks.push_back(time().frameCount);
        co_await NextFrame();
        marks.push_back(time().frameCount);
        co_await Child();
        marks.push_back(time().frameCount);
    }
    Routine Child() {
        co_await Wait(0.05f);  // three steps
        // The added 1000 sets the child's mark apart from the parent's, as both fall on the same
        // frame.
        marks.push_back(1000 + time().frameCount);
    }
    Routine RealTime() {
        co_await WaitRealtime(0.1f);
        marks.push_back(time().frameCount);
    }
};

// The scene owns the object and the component. Both pointers here are plain ones, so a test that
// destroys the object must not use them afterwards.
struct RoutineFixture : ::testing::Test {
    Engine engine;
    Runner* runner = nullptr;
    GameObject* go = nullptr;
    void SetUp() override {
        go = &engine.scenes().PersistentScene().CreateObject("runner");
        runner = &go->AddComponent<Runner>();
    }
};

TEST_F(RoutineFixture, WaitEndsOnTheFirstStepAtOrPastItsTime) {
    runner->StartRoutine(runner->WaitThenMark(0.1f));  // 6 steps at 60 Hz
    engine.StepFrames(10);
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{6}));
}

TEST_F(RoutineFixture, RunsSynchronouslyToFirstWaitAndAwaitsChildren) {
    runner->StartRoutine(runner->Chain());
    // Checked before any step: the code ahead of the first co_await runs inside StartRoutine.
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{0}));
    engine.StepFrames(8);
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{0, 1, 1004, 4}));
}

TEST_F(RoutineFixture, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeDoesNot) {
    engine.time().timeScale = 0;
    runner->StartRoutine(runner->WaitThenMark(0.05f));
    runner->StartRoutine(runner->RealTime());
    engine.StepFrames(30);
    // The real-time wait of 0.1 s ends at step 6 although game time stands still. The other wait,
    // only three steps long, is still pending after 30.
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{6}));
    engine.time().timeScale = 1;
    engine.StepFrames(3);
    // Time resumes after step 30, and the frozen wait then needs its full three steps, so it ends
    // at 33.
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{6, 33}));
}

TEST_F(RoutineFixture, RoutinesStopWithTheirOwner) {
    runner->StartRoutine(runner->WaitThenMark(0.1f));
    int calls = 0;
    runner->InvokeRepeating("tick", [&] { calls++; }, 0.0f, 0.05f);
    engine.StepFrames(2);
    engine.scenes().PersistentScene().Destroy(*go);
    engine.StepFrames(20);
    // The period is three steps, so two steps allow one call. The next 20 would allow several more
    // if the repeating call outlived its object.
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineFixture, DeactivatingTheObjectStopsRoutines) {
    runner->StartRoutine(runner->WaitThenMark(0.1f));
    go->SetActive(false);
    // Reactivated at once, with no step between, so the empty result shows that the routine was
    // dropped rather than paused.
    go->SetActive(true);
    engine.StepFrames(20);
    EXPECT_TRUE(runner->marks.empty());
}

TEST_F(RoutineFixture, InvokeRepeatingDoesNotDrift) {
    // 0.55 s is 33 steps; 0.45 s is 27 steps: calls land on the steps where the schedule falls.
    std::vector<uint64_t> frames;
    runner->InvokeRepeating("spawn", [&] { frames.push_back(engine.time().frameCount); }, 0.45f, 0.55f);
    engine.StepSeconds(3.0f);
    // 27, then 33 more each time. Three seconds are 180 steps, and the sixth call would fall on
    // 192.
    EXPECT_EQ(frames, (std::vector<uint64_t>{27, 60, 93, 126, 159}));
    runner->CancelInvoke("spawn");
    EXPECT_FALSE(runner->IsInvoking("spawn"));
    // Runs on to step 240, past the calls due at 192 and 225, so an unchanged count proves the
    // cancellation.
    engine.StepSeconds(1.0f);
    EXPECT_EQ(frames.size(), 5u);
}

TEST_F(RoutineFixture, StoppingARoutineFromInsideItselfIsSafe) {
    struct SelfStopper : Component {
        RoutineId id = 0;
        int steps = 0;
        Routine Body() {
            while (true) {
                co_await NextFrame();
                // StopRoutine returns into the very body it stops, which runs on to its next
                // co_await. The coroutine's frame must therefore stay valid until then, and must
                // not be resumed after it.
                if (++steps == 3) StopRoutine(id);
            }
        }
    };
    auto& s = go->AddComponent<SelfStopper>();
    s.id = s.StartRoutine(s.Body());
    engine.StepFrames(10);
    EXPECT_EQ(s.steps, 3);
    EXPECT_FALSE(s.IsRunning(s.id));
}

// A routine that starts others on its own component, before its first wait and after it,
// makes the component's list of routines grow (and move) while that routine is running.
TEST_F(RoutineFixture, ARoutineStartingMoreRoutinesOnItsComponentKeepsRunning) {
    struct Spawner : Component {
        std::vector<int> reached;
        // Notes n at its start and 100 + n after its wait, so a routine that was lost or resumed
        // twice shows up in the list.
        Routine Leaf(int n) {
            reached.push_back(n);
            co_await NextFrame();
            reached.push_back(100 + n);
        }
        Routine Root() {
            for (int i = 0; i < 8; ++i) StartRoutine(Leaf(i));
            co_await NextFrame();
            // Runs on resumption, while the engine is walking this component's routines, whereas
            // the eight above start from within StartRoutine.
            for (int i = 8; i < 40; ++i) StartRoutine(Leaf(i));
            co_await NextFrame();
            reached.push_back(-1);
        }
    };
    auto& s = go->AddComponent<Spawner>();
    const RoutineId root = s.StartRoutine(s.Root());
    engine.StepFrames(4);
    EXPECT_FALSE(s.IsRunning(root));
    EXPECT_FALSE(s.HasRoutines());
    std::vector<int> sorted = s.reached;
    // Order between routines is not what is tested here. Sorting brings the root's -1 to the
    // front, followed by 0 to 39 and 100 to 139.
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected{-1};
    for (int i = 0; i < 40; ++i) expected.push_back(i);
    for (int i = 0; i < 40; ++i) expected.push_back(100 + i);
    EXPECT_EQ(sorted, expected) << "every routine ran to its end exactly once, the first one included";
}

// A component whose routines only wait for game time is passed over until the earliest of
// those times; what follows must still happen on the same steps and in the same order.
struct Logger : Component {
    std::vector<std::pair<uint64_t, int>>* log = nullptr;  // (step, who)
    int who = 0;
    void Mark() { log->emplace_back(time().frameCount, who); }
    Routine WaitThenMark(float seconds) {
        co_await Wait(seconds);
        Mark();
    }
    Routine WaitTwiceThenMark(float first, float second) {
        co_await Wait(first);
        Mark();
        co_await Wait(second);
        Mark();
    }
    Routine NextFrameThenMark() {
        co_await NextFrame();
        Mark();
    }
    // The child marks with the same number as its parent, so one call yields two equal entries on
    // the same step.
    Routine MarkAfterChild(float seconds) {
        co_await WaitThenMark(seconds);
        Mark();
    }
    // Takes an absolute frame number, unlike the waits above, which count from the moment they
    // begin.
    Routine UntilThenMark(uint64_t step) {
        co_await WaitUntil([this, step] { return time().frameCount >= step; });
        Mark();
    }
};

struct SleepFixture : RoutineFixture {
    std::vector<std::pair<uint64_t, int>> log;
    // Gives each logger an object of its own. The order of Add calls is the order in which the
    // components are walked, and the expected logs rely on it.
    Logger& Add(int who) {
        auto& l = engine.scenes().PersistentScene().CreateObject("logger").AddComponent<Logger>();
        l.log = &log;
        l.who = who;
        return l;
    }
};

TEST_F(SleepFixture, TimedWaitsEndOnTheirStepInTheOrderOfTheComponents) {
    Logger& a = Add(0);
    Logger& b = Add(1);
    Logger& c = Add(2);
    // Started in the order c, a, b on purpose: entries of the same step must follow the order of
    // the components, not that of the StartRoutine calls.
    c.StartRoutine(c.WaitThenMark(0.1f));               // step 6
    a.StartRoutine(a.WaitThenMark(0.1f));               // step 6
    b.StartRoutine(b.WaitTwiceThenMark(0.05f, 0.05f));  // steps 3 and 6
    a.StartRoutine(a.WaitThenMark(0.2f));               // step 12
    engine.StepFrames(20);
    using Log = std::vector<std::pair<uint64_t, int>>;
    EXPECT_EQ(log, (Log{{3, 1}, {6, 0}, {6, 1}, {6, 2}, {12, 0}}));
}

// Starts a routine on `target` once its own wait is over.
struct Starter : Component {
    // Used without a null check, so it must be set before the wait ends.
    Logger* target = nullptr;
    Routine StartOnTargetAfter(float seconds) {
        co_await Wait(seconds);
        target->StartRoutine(target->NextFrameThenMark());
    }
};

TEST_F(SleepFixture, ARoutineStartedOnAComponentWaitingOutATimerRunsOnTheNextStep) {
    // Started between steps, or from the routine of a component walked before or after the
    // waiting one.
    enum class From { Outside, EarlierComponent, LaterComponent };
    for (From from : {From::Outside, From::EarlierComponent, From::LaterComponent}) {
        SCOPED_TRACE(static_cast<int>(from));
        log.clear();
        Scene& scene = engine.scenes().PersistentScene();
        // Creating the starter before or after the waiting logger decides which of them is walked
        // first.
        Starter* starter = from == From::EarlierComponent ? &scene.CreateObject("starter").AddComponent<Starter>() : nullptr;
        Logger& waiting = Add(0);
        if (from == From::LaterComponent) starter = &scene.CreateObject("starter").AddComponent<Starter>();
        // The engine keeps running through all three cases, so the steps are counted from here.
        const uint64_t now = engine.time().frameCount;
        waiting.StartRoutine(waiting.WaitThenMark(1.0f));  // 60 steps from now
        if (starter) {
            starter->target = &waiting;
            starter->StartRoutine(starter->StartOnTargetAfter(0.05f));  // starts it 3 steps from now
            engine.StepFrames(5);
        } else {
            engine.StepFrames(3);
            waiting.StartRoutine(waiting.NextFrameThenMark());
            engine.StepFrames(2);
        }
        ASSERT_EQ(log.size(), 1u);
        // The start happens in step now + 3, or just after it, and NextFrame ends one step later
        // in all three cases. A new routine must neither run in the step that started it nor sleep
        // along with the long timer.
        EXPECT_EQ(log[0].first, now + 4);
        // Brings the total to 65 steps, past the 60 of the long wait, so this logger has finished
        // before the next case clears the log.
        engine.StepFrames(60);
        EXPECT_EQ(log.size(), 2u) << "the long wait still ends";
    }
}

TEST_F(SleepFixture, ALongTimedWaitDoesNotHoldBackTheComponentsOtherRoutines) {
    Logger& a = Add(0);
    a.StartRoutine(a.WaitThenMark(1.0f));
    a.StartRoutine(a.UntilThenMark(4));
    a.StartRoutine(a.MarkAfterChild(0.05f));  // the child, then its parent, on step 3
    engine.StepFrames(8);
    using Log = std::vector<std::pair<uint64_t, int>>;
    // The one-second wait would end on step 60, far beyond the eight taken. Sleeping until then
    // would miss the child and parent on step 3 and the condition on step 4.
    EXPECT_EQ(log, (Log{{3, 0}, {3, 0}, {4, 0}}));
}

}  // namespace
}  // namespace lumen
