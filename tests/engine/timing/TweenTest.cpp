/*
 * Checks easing functions and animation curves by direct calls, then tweens as they run inside a
 * stepped Engine. A running tween passes its eased value to a setter lambda, and the tests compare
 * what the setter received after a counted number of steps, at 60 steps a second. Track() logs
 * start, complete and kill, so the order and number of callbacks can be compared as one list.
 * Setters write to locals by reference, so a tween must not be stepped once those locals are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/timing/AnimationCurve.h"
#include "engine/timing/Easing.h"
#include "engine/timing/TweenManager.h"

namespace lumen {
namespace {

// Relies on the Ease values running from 0 to EaseCount - 1 without gaps.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i < EaseCount; ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

TEST(EasingTest, EveryEaseIsExactAtBothEndsAndClampsOutside) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        // Exact, not near: a curve that missed 1 by a rounding error would leave an animated value
        // just off its end.
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
    }
}

TEST(EasingTest, KnownMidpointValues) {
    struct Case { Ease ease; float t; float expected; };
    // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and OutElastic at 0.1 is 1 + 0.5 * sin(30
    // degrees) = 1.25. The Back and Elastic rows show that a result may leave the range 0 to 1
    // between the ends.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::InCirc, 0.6f, 0.2f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
}

TEST(EasingTest, InOutEasesAreContinuousAtTheMiddleAndSymmetric) {
    for (Ease e : AllEases()) {
        // Selected by name, so an InOut ease whose name lacks this prefix would be skipped without
        // a failure.
        if (EaseName(e).substr(0, 5) != "InOut") continue;
        SCOPED_TRACE(std::string(EaseName(e)));
        // InOutCirc is vertical at the middle, hence the loose bound; a wrong branch is far off.
        EXPECT_NEAR(EvaluateEase(e, 0.4999f), 0.5f, 0.02f);
        // InOutCirc gives about 0.51 here, only 0.0001 past the middle, which is still inside the
        // 0.02 bound.
        EXPECT_NEAR(EvaluateEase(e, 0.5001f), 0.5f, 0.02f);
        EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-4f);
        // Symmetry about the middle means f(t) + f(1 - t) = 1.
        EXPECT_NEAR(EvaluateEase(e, 0.2f) + EvaluateEase(e, 0.8f), 1.0f, 1e-4f);
    }
}

TEST(EasingTest, NamesRoundTrip) {
    for (Ease e : AllEases()) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    // Starts at a value other than Linear, so a parser that fell back to Linear on failure would
    // be noticed.
    Ease untouched = Ease::OutBack;
    EXPECT_FALSE(ParseEase("Wobble", untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
}

TEST(AnimationCurveTest, KeyedCurvesPassThroughTheirKeysAndHoldOutside) {
    for (auto mode : {AnimationCurve::Interpolation::Linear, AnimationCurve::Interpolation::Smooth}) {
        auto bell = AnimationCurve::FromKeys({{1, 0}, {0, 0}, {0.5f, 1}}, mode);  // unsorted on purpose
        EXPECT_EQ(bell.Evaluate(0), 0.0f);
        EXPECT_EQ(bell.Evaluate(0.5f), 1.0f);
        EXPECT_EQ(bell.Evaluate(1), 0.0f);
        EXPECT_EQ(bell.Evaluate(-1), 0.0f);
        EXPECT_EQ(bell.Evaluate(2), 0.0f);
        EXPECT_NEAR(bell.Evaluate(0.25f), bell.Evaluate(0.75f), 1e-6f);
    }
    auto linear = AnimationCurve::FromKeys({{0, 2}, {1, 4}});
    // A quarter of the way from 2 to 4 is 2 + 0.25 * 2 = 2.5.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 2.5f);
    // Smooth leaves the peak flat and the start slow.
    auto smooth = AnimationCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}}, AnimationCurve::Interpolation::Smooth);
    // Straight lines would give 0.2 here and 0.9 at the next point, so the strict bounds tell the
    // two modes apart.
    EXPECT_LT(smooth.Evaluate(0.1f), 0.2f);
    EXPECT_GT(smooth.Evaluate(0.45f), 0.9f);
    EXPECT_FLOAT_EQ(AnimationCurve::FromEase(Ease::InQuad).Evaluate(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.3f);
}

struct TweenFixture : ::testing::Test {
    Engine engine;
    // Taken from engine, so it has to stay declared after it: members are initialised in
    // declaration order.
    TweenManager& tweens = engine.Service<TweenManager>();
    std::vector<std::string> events;

    // The name is captured by value, so the callbacks don't depend on the caller's string.
    void Track(Tween& t, const std::string& name) {
        t.OnStart([this, name] { events.push_back(name + ":start"); })
            .OnComplete([this, name] { events.push_back(name + ":complete"); })
            .OnKill([this, name] { events.push_back(name + ":kill"); });
    }
};

TEST_F(TweenFixture, EveryEaseEndsExactlyOnTheEndValue) {
    for (Ease e : AllEases()) {
        float value = -1;
        Vec2 vec;
        Color col;
        tweens.FloatTween(0.1f, 0.7f, 0.3f, [&](float v) { value = v; }).SetEase(e);
        tweens.Vec2Tween({0.3f, -2.2f}, {1.1f, 0.9f}, 0.3f, [&](Vec2 v) { vec = v; }).SetEase(e);
        tweens.ColorTween({0.1f, 0.2f, 0.3f, 0.4f}, {0.9f, 0.7f, 0.33f, 1}, 0.3f, [&](Color c) { col = c; }).SetEase(e);
        // 0.3 s is 18 steps; the nineteenth absorbs rounding in the summed time.
        engine.StepFrames(19);
        SCOPED_TRACE(std::string(EaseName(e)));
        // In floats 0.1 + (0.7 - 0.1) needn't equal 0.7, so the last write has to be the end value
        // itself.
        EXPECT_EQ(value, 0.7f);
        EXPECT_EQ(vec, (Vec2{1.1f, 0.9f}));
        EXPECT_EQ(col, (Color{0.9f, 0.7f, 0.33f, 1}));
        // With no tween left, none can write to this round's locals during the next round.
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenFixture, RunsOverItsDurationAndCallsCompleteThenKillOnce) {
    float value = -1;
    Tween t = tweens.FloatTween(0, 1, 0.5f, [&](float v) { value = v; });
    Track(t, "t");
    // Half of the 30 steps that 0.5 s takes.
    engine.StepFrames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    engine.StepFrames(15);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
    // Extra steps would expose a second complete or kill.
    engine.StepFrames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"t:start", "t:complete", "t:kill"}));
}

TEST_F(TweenFixture, WritesItsStartValueInTheStepItIsCreated) {
    struct Fader : Component {
        // Starts at 1 so that the tween's first write of 0 can be seen.
        float alpha = 1;
        void Start() override {
            engine().Service<TweenManager>().FloatTween(0, 1, 1, [this](float v) { alpha = v; });
        }
    };
    auto& fader = engine.scenes().PersistentScene().CreateObject("fader").AddComponent<Fader>();
    engine.Step();
    // Start() runs inside the step, and the tween's write in that step is at zero elapsed time.
    // The next step moves it by 1/60.
    EXPECT_EQ(fader.alpha, 0.0f);
    engine.Step();
    EXPECT_NEAR(fader.alpha, 1.0f / 60, 1e-5f);
}

TEST_F(TweenFixture, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0, unscaled = 0;
    tweens.FloatTween(0, 1, 0.5f, [&](float v) { scaled = v; });
    tweens.FloatTween(0, 1, 0.5f, [&](float v) { unscaled = v; }).SetUnscaled();
    engine.time().timeScale = 0;
    engine.StepFrames(40);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    engine.time().timeScale = 0.5f;
    engine.StepFrames(30);
    // 30 steps at half speed add 0.25 s of game time, half of the tween; the paused steps added
    // nothing.
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
}

TEST_F(TweenFixture, DelayWritesNothingAndGetterTweensReadTheirStartWhenTheDelayEnds) {
    float value = 5;
    int writes = 0;
    Tween t = tweens.FloatTo([&] { return value; }, [&](float v) { value = v; ++writes; }, 10, 0.5f).SetDelay(0.5f);
    Track(t, "t");
    engine.StepFrames(10);
    value = 8;  // changed during the delay: the tween starts from here
    // Step 29 of a 30-step delay, so neither a write nor the start callback may have happened yet.
    engine.StepFrames(19);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(events.empty());
    engine.StepFrames(16);
    // Step 45 is halfway through the 30 running steps: 8 + (10 - 8) / 2 = 9.
    EXPECT_NEAR(value, 9.0f, 0.05f);
    engine.StepFrames(15);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenFixture, KilledWithItsTarget) {
    struct Case { const char* name; bool targetComponent; };
    for (const Case c : {Case{"object", false}, Case{"component", true}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        GameObject& go = engine.scenes().PersistentScene().CreateObject("target");
        struct Marker : Component {};
        Marker& marker = go.AddComponent<Marker>();
        float value = 0;
        int writesAfterDestroy = 0;
        bool destroyed = false;
        Tween t = tweens.FloatTween(0, 1, 1, [&](float v) {
            value = v;
            if (destroyed) ++writesAfterDestroy;
        });
        if (c.targetComponent) t.SetTarget(marker.SelfRef<Marker>());
        else t.SetTarget(go.ref());
        Track(t, "t");
        engine.StepFrames(10);
        // Set before Destroy, so a write in the very step that removes the target counts as a
        // failure too.
        destroyed = true;
        if (c.targetComponent) go.scene().Destroy(marker);
        else go.scene().Destroy(go);
        engine.StepFrames(10);
        EXPECT_EQ(writesAfterDestroy, 0);
        EXPECT_FALSE(t.IsActive());
        // Kill without complete tells a tween that was cut off from one that finished.
        EXPECT_EQ(events, (std::vector<std::string>{"t:start", "t:kill"}));
        // In the component case the object itself is still there and has to be removed before the
        // next test step.
        if (!c.targetComponent) continue;
        go.scene().Destroy(go);
        engine.Step();
    }
}

TEST_F(TweenFixture, KillAndCompleteByHand) {
    float a = 0, b = 0;
    Tween ta = tweens.FloatTween(0, 1, 1, [&](float v) { a = v; });
    Tween tb = tweens.FloatTween(0, 1, 1, [&](float v) { b = v; }).SetEase(Ease::InOutBack);
    Track(ta, "a");
    Track(tb, "b");
    engine.StepFrames(10);
    const float aAtKill = a;
    ta.Kill();
    // Complete jumps to the end value and then kills, while Kill leaves the value where it was.
    tb.Complete();
    EXPECT_EQ(b, 1.0f);
    engine.StepFrames(10);
    EXPECT_EQ(a, aAtKill);
    ta.Kill();  // a second kill does nothing
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "b:start", "a:kill", "b:complete", "b:kill"}));
}

TEST_F(TweenFixture, LoopsRestartOrGoBackAndForth) {
    std::vector<float> restart, yoyo;
    tweens.FloatTween(0, 1, 0.5f, [&](float v) { restart.push_back(v); }).SetLoops(3);
    tweens.FloatTween(0, 1, 0.5f, [&](float v) { yoyo.push_back(v); }).SetLoops(2, LoopType::Yoyo);
    engine.StepFrames(120);
    EXPECT_EQ(restart.back(), 1.0f);
    EXPECT_EQ(restart.size(), 90u);  // 1.5 s of steps
    // The second yoyo loop runs backwards, so the last write is the start value, not 1.
    EXPECT_EQ(yoyo.back(), 0.0f);
    EXPECT_EQ(yoyo.size(), 60u);
    // Index 44 is step 45, 0.75 s in: halfway through the second loop.
    EXPECT_NEAR(yoyo[44], 0.5f, 0.02f);  // on its way back
    float forever = 0;
    Tween f = tweens.FloatTween(0, 1, 0.1f, [&](float v) { forever = v; }).SetLoops(-1);
    // 10 s hold a hundred loops of 0.1 s, and a count of -1 must not run out.
    engine.StepFrames(600);
    EXPECT_TRUE(f.IsActive());
    f.Kill();
}

TEST_F(TweenFixture, KillTweensOfTargetLeavesOthersRunning) {
    GameObject& go = engine.scenes().PersistentScene().CreateObject("knob");
    float mine = 0, other = 0;
    tweens.FloatTween(0, 1, 1, [&](float v) { mine = v; }).SetTarget(go.ref());
    tweens.FloatTween(0, 1, 1, [&](float v) { mine = v; }).SetTarget(go.ref());
    tweens.FloatTween(0, 1, 1, [&](float v) { other = v; });
    // Called before any step, so neither tween has written and mine stays 0. The result is the
    // number of tweens killed.
    EXPECT_EQ(tweens.KillTweensOf(go.ref()), 2);
    engine.StepFrames(61);
    EXPECT_EQ(mine, 0.0f);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenFixture, TweensStartedFromCallbacksRunFromTheNextStep) {
    float second = -1;
    // Runs while the engine is inside a step, so a tween is added in the middle of the update that
    // completed this one.
    tweens.FloatTween(0, 1, 0.1f, [](float) {}).OnComplete([&] {
        tweens.FloatTween(2, 3, 0.1f, [&](float v) { second = v; });
    });
    engine.StepFrames(6);  // the first completes in step 6
    // Still -1: the new tween doesn't write even its start value in the step that made it.
    EXPECT_EQ(second, -1.0f);
    engine.Step();
    // One of its six steps is done: 2 + 1/6.
    EXPECT_NEAR(second, 2.0f + 1.0f / 6, 1e-4f);
    engine.StepFrames(6);
    EXPECT_EQ(second, 3.0f);
}

}  // namespace
}  // namespace lumen
