#include <gtest/gtest.h>

#include <algorithm>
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
    Routine Chain() {
        marks.push_back(time().frameCount);
        co_await NextFrame();
        marks.push_back(time().frameCount);
        co_await Child();
        marks.push_back(time().frameCount);
    }
    Routine Child() {
        co_await Wait(0.05f);  // three steps
        marks.push_back(1000 + time().frameCount);
    }
    Routine RealTime() {
        co_await WaitRealtime(0.1f);
        marks.push_back(time().frameCount);
    }
};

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
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{0}));
    engine.StepFrames(8);
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{0, 1, 1004, 4}));
}

TEST_F(RoutineFixture, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeDoesNot) {
    engine.time().timeScale = 0;
    runner->StartRoutine(runner->WaitThenMark(0.05f));
    runner->StartRoutine(runner->RealTime());
    engine.StepFrames(30);
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{6}));
    engine.time().timeScale = 1;
    engine.StepFrames(3);
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{6, 33}));
}

TEST_F(RoutineFixture, RoutinesStopWithTheirOwner) {
    runner->StartRoutine(runner->WaitThenMark(0.1f));
    int calls = 0;
    runner->InvokeRepeating("tick", [&] { calls++; }, 0.0f, 0.05f);
    engine.StepFrames(2);
    engine.scenes().PersistentScene().Destroy(*go);
    engine.StepFrames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineFixture, DeactivatingTheObjectStopsRoutines) {
    runner->StartRoutine(runner->WaitThenMark(0.1f));
    go->SetActive(false);
    go->SetActive(true);
    engine.StepFrames(20);
    EXPECT_TRUE(runner->marks.empty());
}

TEST_F(RoutineFixture, InvokeRepeatingDoesNotDrift) {
    // 0.55 s is 33 steps; 0.45 s is 27 steps: calls land on the steps where the schedule falls.
    std::vector<uint64_t> frames;
    runner->InvokeRepeating("spawn", [&] { frames.push_back(engine.time().frameCount); }, 0.45f, 0.55f);
    engine.StepSeconds(3.0f);
    EXPECT_EQ(frames, (std::vector<uint64_t>{27, 60, 93, 126, 159}));
    runner->CancelInvoke("spawn");
    EXPECT_FALSE(runner->IsInvoking("spawn"));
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
        Routine Leaf(int n) {
            reached.push_back(n);
            co_await NextFrame();
            reached.push_back(100 + n);
        }
        Routine Root() {
            for (int i = 0; i < 8; ++i) StartRoutine(Leaf(i));
            co_await NextFrame();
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
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected{-1};
    for (int i = 0; i < 40; ++i) expected.push_back(i);
    for (int i = 0; i < 40; ++i) expected.push_back(100 + i);
    EXPECT_EQ(sorted, expected) << "every routine ran to its end exactly once, the first one included";
}

}  // namespace
}  // namespace lumen
