/*
 * Checks timed streams (Interval, EveryUpdate, Delay) and the operators chained onto them by
 * stepping an Engine by hand, at 60 steps a second. Handlers append to vectors or counters, which
 * are compared with the ticks due in the simulated time. Operators act in chain order, so a Delay
 * or Take placed after StartWith also handles its value. A subscription ends through Take, its
 * Disposable, a bag or the destruction of a bound component; dropping the returned Disposable
 * doesn't end it. ActiveCount() then shows whether the timer was released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/timing/DisposableBag.h"
#include "engine/timing/ReactiveTimers.h"
#include "engine/timing/Rx.h"
#include "engine/timing/Subject.h"

namespace lumen {
namespace {

class Owner : public Component {};

struct Emission {
    int64_t value;
    uint64_t frame;
    double time;
    double realtime;
};

struct RxFixture : ::testing::Test {
    Engine engine;
    GameObject* go = nullptr;
    Owner* owner = nullptr;
    std::vector<Emission> got;
    int completed = 0;

    void SetUp() override {
        go = &engine.scenes().PersistentScene().CreateObject("owner");
        owner = &go->AddComponent<Owner>();
    }
    // The handler captures this, so it must not run after the fixture is gone. Reading the clock
    // during delivery ties each value to the step that produced it.
    std::function<void(const int64_t&)> Record() {
        return [this](const int64_t& v) {
            const Time& t = engine.time();
            got.push_back({v, t.frameCount, t.time, t.realtime});
        };
    }
    std::function<void()> CountCompletion() {
        return [this] { ++completed; };
    }
    std::vector<int64_t> Values() const {
        std::vector<int64_t> v;
        for (auto& e : got) v.push_back(e.value);
        return v;
    }
    size_t LiveTimers() { return engine.Service<ReactiveTimers>().ActiveCount(); }
};

TEST_F(RxFixture, IntervalTicksOnTheFirstStepAtOrPastEachPeriodWithoutDrift) {
    // 0.07 s is 4.2 steps: a timer re-armed from each tick's step would slip to 5 steps a tick.
    const double period = 0.07f;
    Interval(engine, 0.07f).Subscribe(Record());
    engine.StepFrames(600);
    const double now = engine.time().time;
    // 600 steps are 10 s, and 10 / 0.07 = 142.9, so 142 ticks. The epsilon keeps a tick that is
    // due exactly now from being lost to rounding.
    ASSERT_EQ(got.size(), static_cast<size_t>(std::floor(now / period + 1e-9)));
    for (size_t k = 0; k < got.size(); ++k) {
        const double due = (k + 1) * period;
        EXPECT_EQ(got[k].value, static_cast<int64_t>(k));
        EXPECT_GE(got[k].time + 1e-9, due) << "tick " << k << " came early";
        // One step earlier the clock must still have been short of the due time.
        EXPECT_LT(got[k].time - engine.time().unscaledDeltaTime, due) << "tick " << k << " came a step late";
    }
}

TEST_F(RxFixture, IntervalShorterThanAStepDeliversEveryDueTickInOrder) {
    Interval(engine, 0.005f).Subscribe(Record());
    engine.StepFrames(60);
    ASSERT_EQ(got.size(), 200u);  // one second of 5 ms ticks
    for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k].value, static_cast<int64_t>(k));
    // The first step covers 16.7 ms and so already carries three ticks, due at 5, 10 and 15 ms.
    EXPECT_EQ(got.front().frame, 1u);
}

TEST_F(RxFixture, GameTimeIntervalStandsStillAtTimeScaleZeroButRealTimeDoesNot) {
    std::vector<int64_t> game, real;
    Interval(engine, 0.1f).Subscribe([&](const int64_t& v) { game.push_back(v); });
    Interval(engine, 0.1f, TimeBase::Real).Subscribe([&](const int64_t& v) { real.push_back(v); });
    engine.time().timeScale = 0;
    engine.StepFrames(60);
    EXPECT_TRUE(game.empty());
    EXPECT_EQ(real.size(), 10u);
    engine.time().timeScale = 1;
    engine.StepFrames(12);
    // 12 steps at normal speed are 0.2 s, so just two ticks: the frozen second is not made up.
    EXPECT_EQ(game.size(), 2u);
}

TEST_F(RxFixture, WhereDropsTicksWhilePausedInsteadOfPostponingThem) {
    bool playing = true;
    Interval(engine, 0.5f, TimeBase::Real).Where([&] { return playing; }).Subscribe(Record());
    engine.StepFrames(60);  // ticks 0 and 1
    playing = false;
    engine.StepFrames(60);  // ticks 2 and 3 are dropped
    playing = true;
    engine.StepFrames(60);  // ticks 4 and 5
    // The timer goes on numbering its ticks while the filter rejects them, so the list jumps from
    // 1 to 4.
    EXPECT_EQ(Values(), (std::vector<int64_t>{0, 1, 4, 5}));
}

TEST_F(RxFixture, WhereAcceptsAPredicateOnTheValue) {
    Interval(engine, 0.1f).Where([](const int64_t& v) { return v % 2 == 1; }).Subscribe(Record());
    engine.StepFrames(60);
    EXPECT_EQ(Values(), (std::vector<int64_t>{1, 3, 5, 7, 9}));
}

TEST_F(RxFixture, StartWithEmitsOnSubscribeBeforeAnyTick) {
    Interval(engine, 1.0f).StartWith(-1).Subscribe(Record());
    // Checked before any step, so the value must have come from inside Subscribe.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].value, -1);
    EXPECT_EQ(got[0].frame, 0u);
    engine.StepFrames(61);
    EXPECT_EQ(Values(), (std::vector<int64_t>{-1, 0}));
}

TEST_F(RxFixture, StartWithAndDelayGiveTheFirstValueAfterTheDelayThenOnePerPeriod) {
    // The pickup schedule: first roll F after the call, then one every T.
    engine.StepFrames(7);  // subscribe at a time that is not zero
    const double t0 = engine.time().time;
    Interval(engine, 1.0f).StartWith(-1).Delay(0.5f).Subscribe(Record());
    EXPECT_TRUE(got.empty()) << "delay must hold the StartWith value too";
    engine.StepSeconds(3.6f);
    ASSERT_EQ(Values(), (std::vector<int64_t>{-1, 0, 1, 2}));
    const double due[] = {0.5, 1.5, 2.5, 3.5};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_GE(got[i].time - t0 + 1e-6, due[i]) << i;
        // Two steps of slack: the interval may round its tick up to a step, and the delay may do
        // so again.
        EXPECT_LT(got[i].time - t0, due[i] + 2 * Time::FixedStep) << i;
    }
}

TEST_F(RxFixture, DelayFollowsItsOwnClock) {
    std::vector<int64_t> game, real;
    Subject<int64_t> clicks;
    auto& timers = engine.Service<ReactiveTimers>();
    // A Subject is made without an engine, so this Delay gets the timers as an argument.
    clicks.AsObservable().Delay(timers, 0.5f).Subscribe([&](const int64_t& v) { game.push_back(v); });
    clicks.AsObservable().Delay(timers, 0.5f, TimeBase::Real).Subscribe([&](const int64_t& v) { real.push_back(v); });
    // Sent once, before time is frozen, so both delays start together and differ only in their
    // clock.
    clicks.OnNext(7);
    engine.time().timeScale = 0;
    engine.StepFrames(60);
    EXPECT_TRUE(game.empty());
    EXPECT_EQ(real, (std::vector<int64_t>{7}));
    engine.time().timeScale = 1;
    // 0.5 s is 30 steps; the extra one allows for rounding.
    engine.StepFrames(31);
    EXPECT_EQ(game, (std::vector<int64_t>{7}));
}

TEST_F(RxFixture, TakeStopsAfterNTicksCompletesOnceAndReleasesTheTimer) {
    Interval(engine, 0.01f).Take(4).Subscribe(Record(), CountCompletion());
    // The fourth tick is due at 40 ms, in step 3. The remaining steps would show a timer that
    // failed to stop.
    engine.StepFrames(30);
    EXPECT_EQ(Values(), (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(RxFixture, TakeZeroCompletesAtOnceWithoutTicking) {
    Interval(engine, 0.01f).Take(0).Subscribe(Record(), CountCompletion());
    // Checked before stepping: completion has to come from Subscribe itself.
    EXPECT_EQ(completed, 1);
    engine.StepFrames(10);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(RxFixture, TakeCountsTheStartWithValue) {
    Interval(engine, 0.1f).StartWith(-1).Take(1).Subscribe(Record(), CountCompletion());
    engine.StepFrames(30);
    EXPECT_EQ(Values(), (std::vector<int64_t>{-1}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(RxFixture, DelayedCompletionComesAfterTheLastDelayedValue) {
    std::vector<std::string> order;
    Interval(engine, 0.1f).Take(2).Delay(0.3f).Subscribe([&](const int64_t& v) { order.push_back(std::to_string(v)); },
                                                         [&] { order.push_back("done"); });
    // The source ends at about 0.2 s, but its last value isn't due out until about 0.5 s, so the
    // delay has to hold back the completion as well.
    engine.StepFrames(60);
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "done"}));
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(RxFixture, DisposingInsideTheHandlerStopsTheRestOfThatStepsTicks) {
    // Declared apart from its assignment because the handler refers to it. The first tick comes
    // with the first step, when sub is already set.
    Disposable sub;
    sub = Interval(engine, 0.002f).Subscribe([&](const int64_t& v) {
        got.push_back({v, 0, 0, 0});
        sub.Dispose();
    });
    // A 2 ms period puts eight ticks in the first step; the seven after the first must be skipped.
    engine.StepFrames(5);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(RxFixture, EveryUpdateEmitsOncePerStepFromTheNextStep) {
    EveryUpdate(engine).Subscribe(Record());
    EXPECT_TRUE(got.empty());
    engine.StepFrames(3);
    // Counts from 1, unlike Interval, whose first tick is 0.
    EXPECT_EQ(Values(), (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(RxFixture, SubscriptionsEndWhenTheirComponentIsDestroyed) {
    DisposableBag bag;
    bag.BindTo(*owner);
    int bagTicks = 0, boundTicks = 0;
    bag.Add(Interval(engine, 0.1f).Subscribe([&](const int64_t&) { ++bagTicks; }));
    EveryUpdate(engine).Subscribe([&](const int64_t&) { ++boundTicks; }).AddTo(*owner);
    engine.StepFrames(12);
    EXPECT_EQ(bagTicks, 2);
    EXPECT_EQ(boundTicks, 12);

    go->scene().Destroy(*go);
    engine.Step();  // destroyed at the end of this step, after its ticks
    // Read after the step in which the object dies, since ticks in that step still count.
    const int bagAtDestroy = bagTicks, boundAtDestroy = boundTicks;
    engine.StepFrames(30);
    EXPECT_EQ(bagTicks, bagAtDestroy);
    EXPECT_EQ(boundTicks, boundAtDestroy);
    EXPECT_TRUE(bag.IsDisposed());
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(RxFixture, ABagThatDiesBeforeItsComponentIsSafe) {
    int ticks = 0;
    {
        DisposableBag bag;
        bag.BindTo(*owner);
        bag.Add(EveryUpdate(engine).Subscribe([&](const int64_t&) { ++ticks; }));
    }
    engine.StepFrames(3);
    EXPECT_EQ(ticks, 0);
    // The bag no longer exists here, so the component's end must not reach back to it.
    go->scene().Destroy(*go);
    engine.Step();
}

TEST_F(RxFixture, ClearedBagStaysUsableAndDisposedBagRefusesNewSubscriptions) {
    DisposableBag bag;
    int ticks = 0;
    bag.Add(EveryUpdate(engine).Subscribe([&](const int64_t&) { ++ticks; }));
    bag.Clear();
    bag.Add(EveryUpdate(engine).Subscribe([&](const int64_t&) { ++ticks; }));
    engine.StepFrames(2);
    // Two steps, one count each: only the second subscription is live, as Clear ended the first.
    EXPECT_EQ(ticks, 2);
    bag.Dispose();
    // Added after Dispose, so this one must never tick and the count stays at 2.
    bag.Add(EveryUpdate(engine).Subscribe([&](const int64_t&) { ++ticks; }));
    engine.StepFrames(2);
    EXPECT_EQ(ticks, 2);
}

TEST(RxLifetime, DisposingAfterTheEngineIsGoneIsSafe) {
    Disposable sub;
    {
        Engine engine;
        // The handle outlives the engine and its timers while the delayed first value is still
        // waiting: five steps are under 0.1 s and the delay is 0.2 s.
        sub = Interval(engine, 0.1f).StartWith(0).Delay(0.2f).Subscribe([](const int64_t&) {});
        engine.StepFrames(5);
    }
    sub.Dispose();
    EXPECT_TRUE(sub.IsDisposed());
}

TEST(SubjectTest, DeliversToCurrentSubscribersAndSurvivesUnsubscribingDuringDelivery) {
    Subject<int> clicks;
    std::vector<std::string> seen;
    Disposable first;
    first = clicks.AsObservable().Subscribe([&](const int& v) {
        seen.push_back("a" + std::to_string(v));
        first.Dispose();
    });
    // This handle is dropped, yet the subscription goes on. Being next in line, it would miss
    // value 1 if the removal of first shifted the list during delivery.
    clicks.AsObservable().Subscribe([&](const int& v) { seen.push_back("b" + std::to_string(v)); });
    clicks.OnNext(1);
    clicks.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(clicks.ObserverCount(), 1u);

    int done = 0;
    clicks.OnCompleted();
    // Subscribing after completion still delivers the completion, inside Subscribe.
    clicks.AsObservable().Subscribe([](const int&) {}, [&] { ++done; });
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace lumen
