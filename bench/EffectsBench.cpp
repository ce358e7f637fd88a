// The stress frame of effects: 2,000 moving sprites and 5,000 live particles (ten systems).
// Measures the CPU time of one world step (particle simulation included) plus assembling,
// sorting and batching the frame on the null device, and reports the draw calls it needs.
// BM_EffectsFrameGl draws the same frame on a real GL device (SDL_VIDEODRIVER=offscreen),
// with lighting, bloom and the blur source on, in wall time per presented frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "bench/BenchWindow.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/Light2DRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace lumen;
constexpr int W = 1280, H = 720;
constexpr int Sprites = 2000;
constexpr int Systems = 10;
constexpr int ParticlesPerSystem = 500;

// Holds borrowed pointers into the engine's active scene, so the engine must outlive it and that
// scene must stay loaded. Building it also runs the warm-up, which is why the benchmarks construct
// it before their timed loops.
struct StressScene {
    std::vector<Transform*> moving;
    std::vector<ParticleSystem*> systems;
    double t = 0;

    explicit StressScene(Engine& engine) {
        engine.scenes().Register("Stress", [](Scene&) {});
        engine.scenes().LoadSceneNow("Stress");
        Scene& scene = *engine.ActiveScene();
        auto& cam = scene.CreateObject("Main Camera").AddComponent<Camera>();
        cam.orthographicSize = 9;
        // One material instance serves the glow sprites and all particle systems, so the renderer
        // does not see a different material per object.
        auto glow = Material::Additive();
        for (int i = 0; i < Sprites; ++i) {
            GameObject& go = scene.CreateObject("Enemy");
            auto& sr = go.AddComponent<SpriteRenderer>();
            // Every third sprite glows: 667 of the 2,000, mixed in creation order with 1,333 plain
            // circles.
            sr.shape = i % 3 == 0 ? SpriteShape::Glow : SpriteShape::Circle;
            if (i % 3 == 0) sr.sharedMaterial = glow;
            sr.size = {0.3f, 0.3f};
            sr.color = Color(1, 0.3f, 0.2f, 0.9f);
            sr.SetSortingLayer("Enemy");
            moving.push_back(&go.transform());
        }
        for (int s = 0; s < Systems; ++s) {
            GameObject& go = scene.CreateObject("PS_Stress");
            go.transform().localPosition = {-12 + 2.6f * static_cast<float>(s), 0};
            auto& ps = go.AddComponent<ParticleSystem>();
            // Fixed seeds make runs repeatable, and a different one per system keeps the ten from
            // emitting identical particles.
            ps.randomSeed = static_cast<uint32_t>(s + 1);
            ps.main.maxParticles = ParticlesPerSystem;
            ps.main.startLifetime = 2.0f;
            ps.main.startSpeed = ParticleFloat::Range(0.5f, 3.0f);
            ps.main.startSize = ParticleFloat::Range(0.05f, 0.2f);
            ps.main.startColor = ParticleColor::TwoColors(Color(0.2f, 0.6f, 1, 1), Color(1, 1, 1, 1));
            ps.main.simulationSpace = ParticleSimulationSpace::World;
            // At 500 a second and a 2 s lifetime, emission alone would hold 1,000 alive, twice the
            // cap, so a particle that dies is soon replaced.
            ps.emission.rateOverTime = static_cast<float>(ParticlesPerSystem);  // keeps the system full
            ps.shape.shapeType = ParticleShapeType::Circle;
            ps.colorOverLifetime.enabled = true;
            ps.colorOverLifetime.color = Gradient::Between(Color::White(), Color(1, 1, 1, 0));
            ps.sizeOverLifetime.enabled = true;
            ps.sizeOverLifetime.size = AnimationCurve::FromKeys({{0, 1}, {1, 0.2f}});
            ps.renderer.sharedMaterial = glow;
            systems.push_back(&ps);
        }
        // 150 steps of 1/60 s are 2.5 s, longer than one particle lifetime, so births and deaths
        // are both under way when timing starts.
        engine.StepFrames(150);  // fill the systems
    }
    // Computes each position from the index and t instead of adding to the last one, so sprites
    // never drift out of the ring however many iterations run. Call it before the engine step, so
    // that the step and the drawing see the new positions.
    void Move() {
        t += 1.0 / 60;
        for (int i = 0; i < Sprites; ++i) {
            float a = static_cast<float>(i) * 2.3999f + static_cast<float>(t) * 0.3f;
            // The fractional part spreads the radii from 1 to below 8 and stays fixed per sprite:
            // index 1 gives 1 + 7 * 0.618 = 5.33, index 2 wraps to 0.236 and gives 2.65.
            float r = 1 + 7 * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
            moving[static_cast<size_t>(i)]->localPosition = {r * std::cos(a), r * std::sin(a)};
        }
    }
    int LiveParticles() const {
        int n = 0;
        for (auto* ps : systems) n += ps->particleCount();
        return n;
    }
};

void BM_EffectsStressFrameCpu(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = engine.Service<Renderer>();  // null device: everything but the GPU work
    StressScene stress(engine);
    for (auto _ : state) {
        stress.Move();
        engine.Step();
        renderer.Render(W, H);
    }
    // Counters are set once after the loop, so they describe the state after the last frame, not
    // an average. A particle count well under 5,000 would mean the load was not the intended one.
    state.counters["particles"] = stress.LiveParticles();
    state.counters["world_items"] = renderer.stats().worldItems;
    state.counters["world_draw_calls"] = renderer.stats().worldDrawCalls;
}
BENCHMARK(BM_EffectsStressFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_ParticleSimulationOnly(benchmark::State& state) {
    Engine engine;
    engine.Service<Renderer>();
    StressScene stress(engine);
    // One iteration advances all ten systems by a fixed step, with no engine step, sprite movement
    // or batching, so it shows the particles' share of the full frame.
    for (auto _ : state)
        for (auto* ps : stress.systems) ps->Simulate(Time::FixedStep);
    state.counters["particles"] = stress.LiveParticles();
}
BENCHMARK(BM_ParticleSimulationOnly)->Unit(benchmark::kMicrosecond);

void BM_EffectsFrameGl(benchmark::State& state) {
    // Declared before the engine so that it is destroyed after it; the window has to outlast the
    // render device made from it.
    auto platform = OpenBenchWindow(W, H);
    if (!platform) {
        state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
        // SkipWithError only marks the run as failed, so the return is needed to keep the null
        // platform from being used below.
        return;
    }
    Engine engine;
    Renderer& renderer = engine.Service<Renderer>();
    renderer.AttachDevice(platform->CreateRenderDevice());
    StressScene stress(engine);
    Scene& scene = *engine.ActiveScene();
    GameObject* cam = scene.Find("Main Camera");
    // Argument 0 draws the bare scene and 1 adds lights, shadows and post-processing; the
    // difference between the two runs is what those effects cost.
    const bool effects = state.range(0) != 0;
    if (effects) {
        cam->AddComponent<Light2DRenderer>();
        auto& pp = cam->AddComponent<PostProcessing>();
        pp.bloomAmount = 0.3f;
        auto& ambient = scene.CreateObject("Global").AddComponent<Light2D>();
        ambient.lightType = Light2DType::Global;
        ambient.intensity = 0.15f;
        auto& light = scene.CreateObject("Light").AddComponent<Light2D>();
        light.outerRadius = 6;
        for (int i = 0; i < 30; ++i) {
            GameObject& go = scene.CreateObject("Caster");
            // Thirty casters at 12 degree steps close a full ring of radius 4, inside the light's
            // outer radius of 6, so they all have light to block.
            go.transform().localPosition = Vec2::FromAngle(12.0f * static_cast<float>(i)) * 4;
            go.AddComponent<ShadowCaster2D>().path = ShadowCaster2D::CirclePath(0.3f, 8);
        }
    }
    for (auto _ : state) {
        stress.Move();
        engine.Step();
        renderer.Render(W, H);
        platform->Present();
    }
    state.counters["world_draw_calls"] = renderer.stats().worldDrawCalls;
    state.counters["screen_draw_calls"] = renderer.stats().screenDrawCalls;
    // Lets go of the device while the window still exists, instead of leaving that to the
    // destructors.
    renderer.DetachDevice();
}
// Real time also counts waiting in drawing and presenting, which the benchmark thread's CPU time
// would miss.
BENCHMARK(BM_EffectsFrameGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
