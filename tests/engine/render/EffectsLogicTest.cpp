// Effects logic that needs no GL: gradients, particle emission and lifetimes on a fixed step,
// trails, and the drawing feedback steps.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/feedback/BloomStep.h"
#include "engine/feedback/BlurStep.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FlashStep.h"
#include "engine/feedback/ScaleStep.h"
#include "engine/feedback/ScreenFadeStep.h"
#include "engine/feedback/SpriteColorStep.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenFadeOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace lumen {
namespace {

constexpr Color Red{1, 0, 0, 1};
// Half transparent, unlike Red, so that a test can tell whether alpha is evaluated along with the
// colour.
constexpr Color Blue{0, 0, 1, 0.5f};

// Compares channel by channel with a small tolerance for float rounding, and names the case when
// one differs.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

TEST(GradientTest, BlendAndFixedModes) {
    const Gradient blend = Gradient::Between(Red, Blue);
    // The stepped ramp the background effects use: S up to the middle, E after it.
    Gradient stepped({{Red, 0}, {Red, 0.5f}, {Blue, 0.5f}, {Blue, 1}}, {{Red.a, 0}, {Blue.a, 1}}, Gradient::Mode::Fixed);
    struct Case {
        const char* name;
        const Gradient* g;
        float t;
        Color want;
    };
    // Blending halfway gives alpha (1 + 0.5) / 2 = 0.75. In fixed mode the first key at or after
    // the time wins, separately for colour and alpha: at 0.25 the colour comes from the red key at
    // 0.5, but the alpha from the key at 1, which is 0.5. At zero both lists have a key exactly
    // there, so the result is plain Red.
    const Case cases[] = {
        {"blend start", &blend, 0, Red},
        {"blend middle", &blend, 0.5f, {0.5f, 0, 0.5f, 0.75f}},
        {"blend clamps below", &blend, -1, Red},
        {"blend clamps above", &blend, 2, Blue},
        {"fixed before the step", &stepped, 0.25f, {1, 0, 0, 0.5f}},  // alpha holds the key at 1 back to 0
        {"fixed on the step takes the first key there", &stepped, 0.5f, {1, 0, 0, 0.5f}},
        {"fixed after the step", &stepped, 0.75f, Blue},
        {"fixed at zero", &stepped, 0, Red},
    };
    for (const Case& c : cases) ExpectColor(c.g->Evaluate(c.t), c.want, c.name);
}

TEST(GradientTest, KeysAreSortedAndEmptyReadsOpaqueWhite) {
    // Both lists are given backwards. An alpha key is written as value then time, so alpha is 1 at
    // the start and 0 at the end.
    Gradient g({{Blue, 1}, {Red, 0}}, {{0.0f, 1}, {1.0f, 0}});
    ExpectColor(g.Evaluate(0), {1, 0, 0, 1}, "sorted start");
    ExpectColor(g.Evaluate(1), {0, 0, 1, 0}, "sorted end");
    ExpectColor(Gradient().Evaluate(0.3f), Color::White(), "no keys");
}

// Holds a particle system that emits nothing until a test asks for it. The pointers refer to
// objects the engine's scene keeps, so they are valid only while that scene stays loaded.
class ParticleLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("Test", [](Scene&) {});
        engine.scenes().LoadSceneNow("Test");
        scene = engine.ActiveScene();
        go = &scene->CreateObject("PS_Test");
        ps = &go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        // A fixed seed makes the random draws repeat, which the tests on spread and on counts rely
        // on.
        ps->randomSeed = 7;
        // Ten seconds outlast every run below, so particles die only in tests that set a shorter
        // life.
        ps->main.startLifetime = 10.0f;
        ps->emission.rateOverTime = 0.0f;
    }
    // Steps the system directly, without the engine's loop. The step count is rounded, because a
    // quotient that falls just under a whole number would lose a step if it were cut off.
    void Run(float seconds) {
        int steps = static_cast<int>(std::lround(seconds / Time::FixedStep));
        for (int i = 0; i < steps; ++i) ps->Simulate(Time::FixedStep);
    }
    Engine engine;
    Scene* scene = nullptr;
    GameObject* go = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleLogicTest, RateAndLifetimeOnAFixedStep) {
    struct Case {
        const char* name;
        float rate, lifetime, speed, seconds;
        int alive;
    };
    // The expected count is rate times the simulated seconds still within a lifetime. At 10 a
    // second for 2 seconds 20 particles are born, but with lives of 0.5 only the last 5 remain; at
    // double speed one second counts as two and gives 20.
    const Case cases[] = {
        {"ten a second for a second", 10, 10, 1, 1.0f, 10},
        {"half-second lives keep the last half second", 10, 0.5f, 1, 2.0f, 5},
        {"double simulation speed", 10, 10, 2, 1.0f, 20},
        {"frozen at speed zero", 10, 10, 0, 1.0f, 0},
    };
    for (const Case& c : cases) {
        // The system is shared by the cases, so the particles and the emission of the one before
        // must go first.
        ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
        ps->emission.rateOverTime = c.rate;
        ps->main.startLifetime = c.lifetime;
        ps->main.simulationSpeed = c.speed;
        ps->Play();
        Run(c.seconds);
        // One particle of slack, since a birth or a death may fall on either side of the last
        // step.
        EXPECT_NEAR(ps->particleCount(), c.alive, 1) << c.name;
    }
}

TEST_F(ParticleLogicTest, BurstsFireEachCycleOncePerLoop) {
    ParticleBurst burst;
    burst.time = 0.1f;
    burst.count = 7.0f;
    burst.cycles = 3;
    burst.interval = 0.1f;
    // The cycles fire at 0.1, 0.2 and 0.3 seconds with 7 particles each. Nothing has fired at
    // 0.05, all three have by 0.35 (21), and at 1.15 the second loop has added only its cycle at
    // 1.1 (28).
    ps->emission.bursts = {burst};
    ps->main.duration = 1;
    ps->Play();
    Run(0.05f);
    EXPECT_EQ(ps->particleCount(), 0);
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 21);
    Run(0.8f);  // 1.15 s: the second loop's first cycle has fired
    EXPECT_EQ(ps->particleCount(), 28);
}

TEST_F(ParticleLogicTest, MaxParticlesCapsEmission) {
    ps->main.maxParticles = 25;
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);
    // A maximum of zero means no particles at all, not an unlimited number. The old ones are
    // cleared so that the count shows only what the new Emit adds.
    ps->main.maxParticles = 0;
    ps->Clear();
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleLogicTest, NonLoopingSystemStopsAndDiesOut) {
    ps->main.looping = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 20.0f;
    ps->Play();
    Run(0.9f);
    EXPECT_TRUE(ps->isEmitting());
    // This reaches 1.1 seconds: emission ended at 1, but particles born shortly before that live
    // until about 1.5. The last run goes on to 1.7, when all are dead and the system stops
    // counting as playing.
    Run(0.2f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive()) << "particles emitted late in the loop still live";
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleLogicTest, StopLetsParticlesFinishAndClearRemovesThem) {
    ps->emission.rateOverTime = 30.0f;
    ps->Play();
    Run(0.5f);
    const int before = ps->particleCount();
    // A plain Stop ends emission only. With lives of ten seconds none dies in the next half
    // second, so an unchanged count shows both that no particle was added and that none was
    // removed.
    ps->Stop();
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), before);
    EXPECT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleLogicTest, StartValuesComeFromTheirRanges) {
    // The two colours differ in green alone, so red and blue must stay fixed while green shows how
    // the draws spread.
    ps->main.startColor = ParticleColor::TwoColors(Red, Color(1, 1, 0, 1));
    ps->main.startSize = ParticleFloat::Range(0.2f, 0.4f);
    ps->main.startRotation = -1.5f;
    ps->Emit(200);
    float minG = 1, maxG = 0;
    for (const auto& p : ps->particles()) {
        EXPECT_FLOAT_EQ(p.startColor.r, 1);
        EXPECT_FLOAT_EQ(p.startColor.b, 0);
        minG = std::min(minG, p.startColor.g);
        maxG = std::max(maxG, p.startColor.g);
        EXPECT_GE(p.startSize.x, 0.2f);
        EXPECT_LE(p.startSize.x, 0.4f);
        // One random size serves both axes, which keeps a particle's proportions.
        EXPECT_EQ(p.startSize.x, p.startSize.y);
        EXPECT_FLOAT_EQ(p.rotation, -1.5f);
    }
    // With 200 draws both ends of the range should be nearly reached; values bunched around the
    // middle would fail here.
    EXPECT_LT(minG, 0.1f);
    EXPECT_GT(maxG, 0.9f);

    // Random colour from a stepped gradient gives one of its two colours, never a blend.
    ps->Clear();
    // The final true asks for a random point on the gradient for each particle. Each colour covers
    // half of it, so about 50 of 100 should be red, and the wide bounds below allow for chance.
    ps->main.startColor = ParticleColor::FromGradient(
        Gradient({{Red, 0}, {Red, 0.5f}, {Blue, 0.5f}, {Blue, 1}}, {{1, 0}, {1, 1}}, Gradient::Mode::Fixed), true);
    ps->Emit(100);
    int reds = 0;
    for (const auto& p : ps->particles()) {
        EXPECT_TRUE(p.startColor.r == 1 || p.startColor.b == 1);
        EXPECT_TRUE(p.startColor.r == 0 || p.startColor.b == 0);
        reds += p.startColor.r == 1;
    }
    EXPECT_GT(reds, 20);
    EXPECT_LT(reds, 80);
}

TEST_F(ParticleLogicTest, LocalParticlesFollowTheObjectWorldOnesStay) {
    // Without speed or an emission shape the particle is born exactly at the object's position, so
    // its drawn place depends on the simulation space alone.
    ps->main.startSpeed = 0.0f;
    ps->shape.enabled = false;
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ps->Clear();
        go->transform().localPosition = {0, 0};
        ps->main.simulationSpace = space;
        ps->Emit(1);
        // The object moves after the birth with no simulation step between, so any shift in the
        // drawn item comes from Submit applying the object's transform.
        go->transform().localPosition = {3, 0};
        DrawList world, screen;
        SortingLayers layers;
        CameraView view;
        RenderFrame frame{world, screen, layers, view, 100, 100, engine.Service<Renderer>()};
        ps->Submit(frame);
        ASSERT_EQ(world.Size(), 1u);
        const float x = world.Items()[0].transform.tx;
        EXPECT_FLOAT_EQ(x, space == ParticleSimulationSpace::Local ? 3.0f : 0.0f);
    }
}

// Each particle takes its look from the renderer's sprite or its texture-sheet frame, then the
// material's parameters override that look and its tint multiplies the particle's colour.
TEST_F(ParticleLogicTest, TheMaterialOverridesTheLookOfEveryParticle) {
    ParticleSprite ring, star;
    ring.shape = SpriteShape::Ring;
    ring.params.thickness = 0.05f;
    star.shape = SpriteShape::Star;
    star.params.sides = 7;
    // Sets only a thickness and a tint. The number of sides is left alone and must still come from
    // the sprite, which is what the cases with 5 and 7 check.
    auto tinted = std::make_shared<Material>("Tinted");
    tinted->SetFloat("_Thickness", 0.2f);
    tinted->SetColor("_Color", Color(1, 0.5f, 1, 0.5f));
    struct Case {
        const char* name;
        bool sheet;
        std::shared_ptr<Material> material;
        SpriteShape shape;
        float thickness;
        int sides;
        Color color;
    };
    // The tint multiplies channel by channel: Red (1, 0, 0, 1) times (1, 0.5, 1, 0.5) gives (1, 0,
    // 0, 0.5).
    const Case cases[] = {
        {"the renderer's sprite as it is", false, nullptr, SpriteShape::Ring, 0.05f, 5, Red},
        {"the renderer's sprite under the material", false, tinted, SpriteShape::Ring, 0.2f, 5, Color(1, 0, 0, 0.5f)},
        {"a sheet frame under the material", true, tinted, SpriteShape::Star, 0.2f, 7, Color(1, 0, 0, 0.5f)},
    };
    ps->main.startColor = ParticleColor(Red);
    ps->renderer.sprite = ring;
    ps->textureSheetAnimation.SetSprite(0, ring);
    ps->textureSheetAnimation.SetSprite(1, star);
    // Frame 1 is the star. While the sheet is disabled this has no effect and the renderer's ring
    // is drawn.
    ps->textureSheetAnimation.startFrame = 1;
    for (const Case& c : cases) {
        ps->Clear();
        ps->textureSheetAnimation.enabled = c.sheet;
        ps->renderer.sharedMaterial = c.material;
        ps->Emit(3);
        DrawList world, screen;
        SortingLayers layers;
        CameraView view;
        RenderFrame frame{world, screen, layers, view, 100, 100, engine.Service<Renderer>()};
        ps->Submit(frame);
        ASSERT_EQ(world.Size(), 3u) << c.name;
        for (const DrawItem& it : world.Items()) {
            EXPECT_EQ(it.shape, c.shape) << c.name;
            EXPECT_FLOAT_EQ(it.params.thickness, c.thickness) << c.name;
            EXPECT_EQ(it.params.sides, c.sides) << c.name;
            ExpectColor(it.color, c.color, c.name);
        }
    }
}

TEST_F(ParticleLogicTest, GravityAndSizeOverLifetime) {
    ps->main.startSpeed = 0.0f;
    ps->shape.enabled = false;
    ps->main.gravityModifier = 1;
    ps->main.startLifetime = 2.0f;
    ps->sizeOverLifetime.enabled = true;
    // The curve runs over the particle's life, not over seconds: 1 second of a life of 2 is its
    // middle.
    ps->sizeOverLifetime.size = AnimationCurve::FromKeys({{0, 1}, {1, 0}});
    ps->Emit(1);
    Run(1.0f);
    ASSERT_EQ(ps->particleCount(), 1);
    // From rest, the fall in one second is half of 9.81, about 4.9 downwards. The tolerance covers
    // the difference between fixed steps and the exact formula.
    EXPECT_NEAR(ps->particles()[0].position.y, -0.5f * 9.81f, 0.2f);
    DrawList world, screen;
    SortingLayers layers;
    CameraView view;
    RenderFrame frame{world, screen, layers, view, 100, 100, engine.Service<Renderer>()};
    ps->Submit(frame);
    EXPECT_NEAR(world.Items()[0].size.x, 0.5f, 0.02f) << "half-way through its life, half its size";
}

TEST(TrailLogicTest, PointsAtMinDistanceExpireAfterTime) {
    Engine engine;
    engine.scenes().Register("Test", [](Scene&) {});
    engine.scenes().LoadSceneNow("Test");
    GameObject& go = engine.ActiveScene()->CreateObject("Player");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.5f;
    // The object moves from 0 to 0.9 in steps of 0.1. A point is stored at 0 and at 0.5, and the
    // next would be due at 1.0, which it does not reach. The ticks add up to 0.1 seconds, so no
    // point has expired yet.
    for (int i = 0; i < 10; ++i) {
        go.transform().localPosition = {0.1f * static_cast<float>(i), 0};
        trail.Tick(0.01f);
    }
    EXPECT_EQ(trail.positionCount(), 2) << "0 and 0.5: the steps between are closer than the minimum";
    // Emission is off so that the long tick only ages the points and does not store a new one at
    // the object's place.
    trail.emitting = false;
    trail.Tick(0.6f);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.emitting = true;
    trail.Tick(0.01f);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

// Sets up a main camera with post-processing, which steps without a target of their own act on,
// and a sequence to add steps to. Time passes through the engine here, so steps run as they would
// in a game.
class StepLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("Test", [](Scene&) {});
        engine.scenes().LoadSceneNow("Test");
        scene = engine.ActiveScene();
        GameObject& cam = scene->CreateObject("Main Camera");
        cam.AddComponent<Camera>();
        pp = &cam.AddComponent<PostProcessing>();
        seq = &scene->CreateObject("FB_Test").AddComponent<FeedbackSequence>();
    }
    Engine engine;
    Scene* scene = nullptr;
    PostProcessing* pp = nullptr;
    FeedbackSequence* seq = nullptr;
};

TEST_F(StepLogicTest, BloomStepRaisesRelativeToFoundValuesThenPutsThemBack) {
    pp->bloomAmount = 0.1f;
    pp->bloomThreshold = 0.6f;
    auto& step = seq->AddStep<BloomStep>();  // targets the main camera's post-processing
    step.ShakeDuration = 1;
    step.RemapIntensityOne = 2;
    seq->Play();
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(pp->bloomAmount, 2.1f, 0.1f) << "curve peak at half time, remapped to 2, on top of 0.1";
    EXPECT_NEAR(pp->bloomThreshold, 0.6f, 1e-4f) << "threshold remap is 0..0 by default";
    engine.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(pp->bloomAmount, 0.1f);

    // The same curve, now absolute and without the reset at its end: the peak is 2.0 instead of
    // 2.1, and the curve's final 0 stays until ResetSteps brings back the 0.1 found before
    // playing.
    step.RelativeValues = false;
    step.ResetTargetValuesAfterShake = false;
    seq->Play();
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(pp->bloomAmount, 2.0f, 0.1f);
    engine.StepSeconds(0.6f);
    EXPECT_NEAR(pp->bloomAmount, 0.0f, 1e-4f) << "absolute curve end, kept";
    seq->ResetSteps();
    EXPECT_FLOAT_EQ(pp->bloomAmount, 0.1f);
}

TEST_F(StepLogicTest, BlurStepStoppedMidwayRestores) {
    auto& step = seq->AddStep<BlurStep>();
    step.ShakeDuration = 1;
    seq->Play();
    // A quarter of the way in the blur is clearly up, so the zero after Stop must come from
    // restoring the value and not from the curve having ended.
    engine.StepSeconds(0.25f);
    EXPECT_GT(pp->blurAmount, 0.3f);
    seq->Stop();
    EXPECT_FLOAT_EQ(pp->blurAmount, 0);
}

TEST_F(StepLogicTest, ColourScaleAndFadeStepsAnimateAndReset) {
    GameObject& go = scene->CreateObject("SP_Target");
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.color = Color::White();
    // A scale other than 1 tells relative from absolute scaling: halfway from 0 to 1 is 0.5, times
    // the found 2 gives 1.0, where an absolute step would give 0.5.
    go.transform().localScale = {2, 2};
    auto& colour = seq->AddStep<SpriteColorStep>();
    colour.target = sr.SelfRef<SpriteRenderer>();
    colour.colorOverTime = Gradient::Between(Red, Blue);
    colour.duration = 1;
    auto& scale = seq->AddStep<ScaleStep>();
    scale.target = go.ref();
    scale.from = {0, 0};
    scale.to = {1, 1};
    scale.relative = true;
    scale.duration = 1;
    auto& fade = seq->AddStep<ScreenFadeStep>();
    fade.duration = 1;
    seq->Play();
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(sr.color.r, 0.5f, 0.05f);
    EXPECT_NEAR(go.transform().localScale.x, 1.0f, 0.05f) << "half of the found scale";
    EXPECT_NEAR(ScreenFadeOverlay::For(engine).color.a, 0.5f, 0.05f);
    // At 1.1 seconds all three steps are over and hold their end values; the screen stays fully
    // covered until ResetSteps puts back what was found.
    engine.StepSeconds(0.6f);
    ExpectColor(sr.color, Blue, "end colour");
    EXPECT_FLOAT_EQ(ScreenFadeOverlay::For(engine).color.a, 1);
    seq->ResetSteps();
    ExpectColor(sr.color, Color::White(), "reset colour");
    EXPECT_FLOAT_EQ(go.transform().localScale.x, 2);
    EXPECT_FLOAT_EQ(ScreenFadeOverlay::For(engine).color.a, 0);
}

TEST_F(StepLogicTest, FlashRisesAndLeavesTheOverlayAsItWas) {
    auto& flash = seq->AddStep<FlashStep>();
    flash.duration = 0.4f;
    seq->Play();
    // Half of the 0.4 seconds, near the flash's peak. The next step ends at 0.5, past its end, and
    // the overlay must be clear again without a call to ResetSteps.
    engine.StepSeconds(0.2f);
    EXPECT_GT(ScreenFadeOverlay::For(engine).color.a, 0.8f);
    engine.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ScreenFadeOverlay::For(engine).color.a, 0);
}

}  // namespace
}  // namespace lumen
