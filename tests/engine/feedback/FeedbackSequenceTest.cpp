/*
 * Plays feedback sequences on a real engine and checks when their steps start, update, stop and
 * complete. Each test adds steps to the fixture's sequence, calls Play, which already runs the
 * steps that are due at once, and then advances the engine by seconds or frames. Probe steps note
 * the sequence's own clock in their hooks, and the fixture counts completions. Later tests cover
 * pausing, stopping, restarting and editing during a play, and the steps that change time scale,
 * numbers, text or objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/feedback/CallbackStep.h"
#include "engine/feedback/CountToStep.h"
#include "engine/feedback/DestroyStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/feedback/PauseStep.h"
#include "engine/feedback/SetActiveStep.h"
#include "engine/feedback/TimeScaleStep.h"

namespace lumen {
namespace {

// Records when its hooks run, on the sequence's own clock.
class ProbeStep : public FeedbackStep {
public:
    ProbeStep(float delay, float length) {
        initialDelay = delay;
        duration = length;
    }
    // Stays negative until the step starts, so tests check for a step that never ran with
    // startedAt < 0.
    double startedAt = -1;
    double finishedAt = -1;
    std::vector<float> updates;
    int stops = 0;
    void OnStart() override { startedAt = owner()->ElapsedTime(); }
    void OnUpdate(float t) override {
        updates.push_back(t);
        // Compares exactly on purpose: a last update of 0.999 would leave finishedAt at -1 and
        // fail the test.
        if (t == 1.0f) finishedAt = owner()->ElapsedTime();
    }
    void OnStop() override { ++stops; }
};

struct FeedbackFixture : ::testing::Test {
    Engine engine;
    GameObject* go = nullptr;
    FeedbackSequence* seq = nullptr;
    int completions = 0;
    void SetUp() override {
        go = &engine.scenes().PersistentScene().CreateObject("FB_Test");
        seq = &go->AddComponent<FeedbackSequence>();
        seq->onComplete = [this] { ++completions; };
    }
    // Tolerance for start and end times, since a step can only begin or end on an engine step and
    // may be up to one late.
    static constexpr double Step = Time::FixedStep;
};

TEST_F(FeedbackFixture, StepsStartAtTheirDelaysAndEndWithAnExactOne) {
    auto& now = seq->AddStep<ProbeStep>(0.0f, 0.0f);
    auto& later = seq->AddStep<ProbeStep>(0.5f, 0.25f);
    seq->Play();
    EXPECT_EQ(now.startedAt, 0.0);  // due at once: run inside Play
    // A step without length still gets one update, straight at 1.
    EXPECT_EQ(now.updates, (std::vector<float>{1.0f}));
    EXPECT_LT(later.startedAt, 0.0);
    engine.StepSeconds(1.0f);
    EXPECT_NEAR(later.startedAt, 0.5, Step);
    EXPECT_NEAR(later.finishedAt, 0.75, Step);
    EXPECT_EQ(later.updates.back(), 1.0f);
    // Progress may repeat a value but must not run backwards.
    for (size_t i = 1; i < later.updates.size(); ++i) EXPECT_GE(later.updates[i], later.updates[i - 1]);
    EXPECT_FALSE(seq->IsPlaying());
    EXPECT_EQ(completions, 1);
}

TEST_F(FeedbackFixture, APauseStepHoldsEveryLaterStep) {
    auto& before = seq->AddStep<ProbeStep>(0.2f, 0.0f);
    auto& pause = seq->AddStep<PauseStep>(0.5f);
    pause.initialDelay = 0.1f;
    auto& after = seq->AddStep<ProbeStep>(0.2f, 0.1f);
    seq->AddStep<PauseStep>(0.3f);
    auto& last = seq->AddStep<ProbeStep>(0.0f, 0.0f);
    // The first pause runs from 0.1 to 0.6 and the second from 0.6 to 0.9. The probe between them
    // is held by the first only: it starts at 0.6 + 0.2 and also ends at 0.9.
    EXPECT_FLOAT_EQ(seq->TotalDuration(), 0.1f + 0.5f + 0.3f);  // the second pause ends last
    seq->Play();
    engine.StepSeconds(2);
    EXPECT_NEAR(before.startedAt, 0.2, Step);  // steps before a pause are not held
    EXPECT_NEAR(after.startedAt, 0.8, Step);   // 0.1 + 0.5 then its own 0.2
    EXPECT_NEAR(last.startedAt, 0.9, Step);    // both pauses, back to back from 0.6
    EXPECT_EQ(completions, 1);
}

TEST_F(FeedbackFixture, TotalDuration) {
    struct Case {
        const char* name;
        std::vector<std::tuple<float, float, bool, bool>> steps;  // delay, duration, active, pause
        float multiplier;
        float expected;
    };
    // The total is the latest end of an active step, not the sum. In "pause then delay" the pause
    // ends at 0.2 + 1 = 1.2 and the next step at 1.2 + 0.3 + 0.5 = 2; a multiplier of 2 makes that
    // 4.
    const Case cases[] = {
        {"empty", {}, 1, 0},
        {"latest end, not the last step", {{1, 2, true, false}, {0.5f, 0.1f, true, false}}, 1, 3},
        {"inactive steps do not count", {{0, 1, true, false}, {5, 5, false, false}}, 1, 1},
        {"inactive pause holds nothing", {{0, 2, false, true}, {0.5f, 0, true, false}}, 1, 0.5f},
        {"pause then delay", {{0.2f, 1, true, true}, {0.3f, 0.5f, true, false}}, 1, 2},
        {"multiplier scales delays and durations", {{0.2f, 1, true, true}, {0.3f, 0.5f, true, false}}, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one sequence, so the steps of the case before have to go first.
        seq->ClearSteps();
        seq->timeMultiplier = c.multiplier;
        for (auto [delay, length, active, pause] : c.steps) {
            // The cast gives both branches the common type FeedbackStep. PauseStep takes only a
            // length here, so the delay is set below for both kinds.
            FeedbackStep& s = pause ? static_cast<FeedbackStep&>(seq->AddStep<PauseStep>(length))
                                    : seq->AddStep<ProbeStep>(delay, length);
            s.initialDelay = delay;
            s.active = active;
        }
        EXPECT_FLOAT_EQ(seq->TotalDuration(), c.expected);
    }
}

TEST_F(FeedbackFixture, StepsReportingTheirOwnDurationAreMeasuredAndTimedByIt) {
    // Leaves the duration field alone and reports its length only through Duration(), which the
    // sequence has to ask.
    struct Spawner : FeedbackStep {
        float Duration() const override { return 1.5f; }
    };
    seq->AddStep<Spawner>();
    auto& after = seq->AddStep<ProbeStep>(0.1f, 0.0f);
    seq->timeMultiplier = 2;
    // 1.5 times the multiplier of 2. The probe is over at 0.2, so the spawner alone keeps the
    // sequence playing until 3, between the two checks at 2.9 and 3.1.
    EXPECT_FLOAT_EQ(seq->TotalDuration(), 3.0f);
    seq->Play();
    engine.StepSeconds(2.9f);
    EXPECT_TRUE(seq->IsPlaying());
    engine.StepSeconds(0.2f);
    EXPECT_FALSE(seq->IsPlaying());
    EXPECT_NEAR(after.startedAt, 0.2, Step);
}

TEST_F(FeedbackFixture, TimeMultiplierStretchesTheWholePlay) {
    auto& s = seq->AddStep<ProbeStep>(0.25f, 0.5f);
    seq->timeMultiplier = 2;
    seq->Play();
    engine.StepSeconds(2);
    // The start is 0.25 * 2 and the end (0.25 + 0.5) * 2: the clock read by the probe counts
    // stretched seconds, not the authored ones.
    EXPECT_NEAR(s.startedAt, 0.5, Step);
    EXPECT_NEAR(s.finishedAt, 1.5, Step);
}

TEST_F(FeedbackFixture, UnscaledSequenceRunsAfterItsOwnStepStopsGameTime) {
    // The pause feedback: stop game time, then keep animating on real time.
    for (TimeBase base : {TimeBase::Real, TimeBase::Game}) {
        // The freeze of the previous round left the scale at 0, which would carry over into this
        // one.
        engine.time().timeScale = 1;
        seq->ClearSteps();
        seq->timeBase = base;
        auto& freeze = seq->AddStep<TimeScaleStep>();
        freeze.timeScale = 0;
        auto& after = seq->AddStep<ProbeStep>(0.5f, 0.0f);
        seq->Play();
        // The freeze has no delay, so it takes effect inside Play, before any engine step.
        EXPECT_EQ(engine.time().timeScale, 0.0f);
        engine.StepSeconds(1);
        if (base == TimeBase::Real) {
            EXPECT_NEAR(after.startedAt, 0.5, Step);
            EXPECT_FALSE(seq->IsPlaying());
        } else {
            EXPECT_LT(after.startedAt, 0.0) << "a game-time sequence stands still at scale 0";
            EXPECT_TRUE(seq->IsPlaying());
            // With the scale at 0 this play would not reach its end by itself.
            seq->Stop();
        }
    }
}

TEST_F(FeedbackFixture, TimeScaleStepBlendsAndResets) {
    // On game time the blend would be slowed by the very scale it is lowering.
    seq->timeBase = TimeBase::Real;
    auto& blend = seq->AddStep<TimeScaleStep>();
    blend.timeScale = 0.2f;
    blend.duration = 0.5f;
    seq->Play();
    engine.StepSeconds(0.25f);
    // Halfway from 1 to 0.2 is 0.6; the tolerance leaves room for the step on which the blend is
    // sampled.
    EXPECT_NEAR(engine.time().timeScale, 0.6f, 0.02f);
    engine.StepSeconds(0.3f);
    EXPECT_EQ(engine.time().timeScale, 0.2f);
    blend.mode = TimeScaleStep::Mode::Reset;
    blend.duration = 0;
    seq->Play();
    // Reset goes back to 1 although the step's timeScale field still holds 0.2.
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(FeedbackFixture, StopEndsRunningStepsAndNeverStartsWaitingOnes) {
    auto& running = seq->AddStep<ProbeStep>(0.0f, 1.0f);
    auto& waiting = seq->AddStep<ProbeStep>(0.8f, 0.0f);
    seq->Play();
    engine.StepSeconds(0.5f);
    seq->Stop();
    EXPECT_FALSE(seq->IsPlaying());
    engine.StepSeconds(1);
    EXPECT_EQ(running.stops, 1);
    // By now 1.5 seconds have passed, well beyond its delay of 0.8, so only the Stop can have kept
    // it from starting.
    EXPECT_LT(waiting.startedAt, 0.0);
    EXPECT_EQ(completions, 0);
}

TEST_F(FeedbackFixture, PauseFreezesTheSequenceClock) {
    auto& s = seq->AddStep<ProbeStep>(0.5f, 0.0f);
    seq->Play();
    engine.StepSeconds(0.25f);
    seq->Pause();
    EXPECT_TRUE(seq->IsPaused());
    engine.StepSeconds(1);
    // 1.25 seconds have gone by in the engine, but the sequence clock still stands at 0.25. The
    // 0.3 after Resume brings it to 0.55, past the step's start.
    EXPECT_LT(s.startedAt, 0.0);
    seq->Resume();
    engine.StepSeconds(0.3f);
    EXPECT_NEAR(s.startedAt, 0.5, Step);
    EXPECT_EQ(completions, 1);
}

// A sequence that is not playing is left out of the step; Play must bring it back.
TEST_F(FeedbackFixture, ASequenceIdleForLongPlaysWhenAskedAndAgainAfterItEnds) {
    auto& s = seq->AddStep<ProbeStep>(0.5f, 0.0f);
    engine.StepSeconds(1);
    seq->Play();
    engine.StepSeconds(0.6f);
    EXPECT_NEAR(s.startedAt, 0.5, Step);
    EXPECT_EQ(completions, 1);
    engine.StepSeconds(1);
    seq->Play();
    engine.StepSeconds(0.4f);
    // The second play is only 0.4 in and its step is due at 0.5, so the count still shows the
    // first play alone.
    EXPECT_EQ(completions, 1);
    engine.StepSeconds(0.2f);
    EXPECT_EQ(completions, 2);
}

TEST_F(FeedbackFixture, PlayingAgainRestartsFromTheBeginning) {
    auto& s = seq->AddStep<ProbeStep>(0.0f, 1.0f);
    int plays = 0;
    seq->onPlay = [&] { ++plays; };
    seq->Play();
    engine.StepSeconds(0.5f);
    seq->Play();
    // Play on a running sequence stops its active steps before it starts over.
    EXPECT_EQ(s.stops, 1);
    // Ends 1.25 seconds after the first Play, so a sequence still on its old schedule would
    // already be done.
    engine.StepSeconds(0.75f);
    EXPECT_TRUE(seq->IsPlaying()) << "the restart runs its full second";
    engine.StepSeconds(0.3f);
    EXPECT_EQ(plays, 2);
    // The play that was cut short reports no completion, though onPlay ran for both.
    EXPECT_EQ(completions, 1);
}

TEST_F(FeedbackFixture, AnEmptySequenceCompletesInPlayAndAnInactiveOneDoesNotPlay) {
    seq->Play();
    // Completion is reported inside Play, with no engine step in between.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(seq->IsPlaying());
    go->SetActive(false);
    seq->Play();
    // On an inactive object Play neither starts nor reports completion, even though the sequence
    // is empty.
    EXPECT_EQ(completions, 1);
}

TEST_F(FeedbackFixture, DeactivatingOrDestroyingTheObjectStopsThePlay) {
    auto& s = seq->AddStep<ProbeStep>(0.0f, 1.0f);
    seq->Play();
    engine.StepFrames(5);
    go->SetActive(false);
    // Deactivating stops the play at once, without waiting for the next step.
    EXPECT_FALSE(seq->IsPlaying());
    EXPECT_EQ(s.stops, 1);

    GameObject& other = engine.scenes().PersistentScene().CreateObject("FB_Other");
    auto& seq2 = other.AddComponent<FeedbackSequence>();
    int stops = 0;
    struct Watch : FeedbackStep {
        // Points to a counter in the test, which can still be read after the object and its
        // sequence are destroyed.
        int* stops;
        explicit Watch(int* s) : stops(s) { duration = 1; }
        void OnStop() override { ++*stops; }
    };
    seq2.AddStep<Watch>(&stops);
    seq2.Play();
    other.scene().Destroy(other);
    engine.Step();
    EXPECT_EQ(stops, 1);
}

TEST_F(FeedbackFixture, StepsMayEditOrRestartTheirOwnSequenceWhilePlaying) {
    seq->AddStep<ProbeStep>(0.0f, 0.5f);
    int calls = 0;
    seq->AddStep<CallbackStep>([&] {
        ++calls;
        // Takes out the probe, which moves this callback step to index 0 for the second call. Only
        // the tail is left, and it must still start at its own 0.2.
        seq->RemoveStep(0);
        seq->RemoveStep(0);  // removes this very step
    }).initialDelay = 0.1f;
    auto& tail = seq->AddStep<ProbeStep>(0.2f, 0.0f);
    seq->Play();
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seq->StepCount(), 1u);
    EXPECT_NEAR(tail.startedAt, 0.2, Step);

    int restarts = 0;
    seq->ClearSteps();
    seq->AddStep<CallbackStep>([&] {
        // The callback is due at once, so each Play runs it again from inside the one before; the
        // third call ends the nesting.
        if (++restarts < 3) seq->Play();
    });
    seq->Play();
    EXPECT_EQ(restarts, 3);
}

TEST_F(FeedbackFixture, FloatPropertyFollowsItsCurveRemappedAndResets) {
    float angle = 42;
    auto& spin = seq->AddStep<FloatPropertyStep>();
    spin.duration = 1;
    spin.setter = [&](float v) { angle = v; };
    // Lets the step read the value it found before playing, which ResetSteps puts back at the end.
    spin.getter = [&] { return angle; };
    spin.curve = AnimationCurve::FromKeys({{0, 0}, {0.5f, 1}, {1, 0}}, AnimationCurve::Interpolation::Smooth);
    spin.remapZero = -30;
    spin.remapOne = 90;
    seq->Play();
    // Curve value 0 maps to remapZero and 1 to remapOne, so the angle goes from -30 up to 90 at
    // half time and back to -30.
    EXPECT_EQ(angle, -30.0f);
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(angle, 90.0f, 0.5f);
    engine.StepSeconds(0.6f);
    EXPECT_EQ(angle, -30.0f);
    seq->ResetSteps();
    EXPECT_EQ(angle, 42.0f);
}

TEST_F(FeedbackFixture, CountToWritesFormattedNumbersEndingExactlyOnItsEndValue) {
    std::vector<std::string> texts;
    seq->AddStep<PauseStep>(0.2f);
    auto& count = seq->AddStep<CountToStep>();
    count.from = 1234567;
    count.to = 1234567 + 250;
    count.duration = 0.5f;
    count.format = "N0";
    count.output = [&](const std::string& s) { texts.push_back(s); };
    seq->Play();
    // The pause holds the count back, so Play itself writes nothing.
    EXPECT_TRUE(texts.empty());
    engine.StepSeconds(1);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "1,234,567");
    EXPECT_EQ(texts.back(), "1,234,817");  // a float would have lost the last digit

    count.from = 0;
    count.to = 5;
    count.format = "+{0}";
    count.rounding = CountToStep::Rounding::Floor;
    // TextAt works without a play: half of 5 is 2.5, which Floor turns into 2.
    EXPECT_EQ(count.TextAt(0.5f), "+2");
    EXPECT_EQ(count.TextAt(1.0f), "+5");
}

TEST_F(FeedbackFixture, SetActiveAndDestroyStepsActOnTheirTargets) {
    GameObject& panel = engine.scenes().PersistentScene().CreateObject("GO_Panel");
    GameObject& enemy = engine.scenes().PersistentScene().CreateObject("GO_Enemy");
    seq->AddStep<SetActiveStep>(panel.ref(), false).initialDelay = 0.1f;
    seq->AddStep<DestroyStep>(enemy.ref()).initialDelay = 0.2f;
    seq->AddStep<DestroyStep>(Ref<GameObject>());  // nothing to destroy: skipped
    seq->Play();
    // At 0.15 the panel's step has run and the enemy's, due at 0.2, has not, so the enemy can
    // still be used to take the ref below.
    engine.StepSeconds(0.15f);
    EXPECT_FALSE(panel.activeSelf());
    auto enemyRef = enemy.ref();
    engine.StepSeconds(0.1f);
    // The ref turns false once its object is destroyed, so the check never touches the enemy
    // itself.
    EXPECT_FALSE(enemyRef);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace lumen
