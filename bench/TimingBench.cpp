// Cost of one world step spent in tweens, reactive timers and feedback sequences.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FloatPropertyStep.h"
#include "engine/timing/Rx.h"
#include "engine/timing/TweenManager.h"

namespace {

// Setup runs before the timed loop, so an iteration measures one Engine::Step with the whole set
// of tweens already created.
void BM_StepWithTweens(benchmark::State& state) {
    lumen::Engine engine;
    auto& tweens = engine.Service<lumen::TweenManager>();
    // Sized once and not resized afterwards, because each tween's setter keeps a reference to its
    // own element, and growing the vector could leave those references dangling.
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (auto& v : values)
        tweens.FloatTween(0, 1, 1, [&v](float x) { v = x; }).SetEase(lumen::Ease::InOutSine).SetLoops(-1, lumen::LoopType::Yoyo);
    for (auto _ : state) engine.Step();
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_StepWithTweens)->Arg(200)->Arg(2000);

void BM_StepWithIntervals(benchmark::State& state) {
    lumen::Engine engine;
    int64_t sum = 0;
    // Periods run from 0.05 to 0.099 in steps of 0.001 and then repeat, so i = 0 and i = 50 both
    // get 0.05.
    for (int i = 0; i < state.range(0); ++i)
        lumen::Interval(engine, 0.05f + 0.001f * (i % 50)).Where([](const int64_t& v) { return v % 2 == 0; })
            .Delay(0.1f).Subscribe([&sum](const int64_t& v) { sum += v; });
    for (auto _ : state) engine.Step();
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_StepWithIntervals)->Arg(200)->Arg(2000);

void BM_StepWithFeedbackSequences(benchmark::State& state) {
    lumen::Engine engine;
    auto& scene = engine.scenes().PersistentScene();
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (auto& v : values) {
        auto& seq = scene.CreateObject("FB_Bench").AddComponent<lumen::FeedbackSequence>();
        for (int k = 0; k < 4; ++k) {
            auto& step = seq.AddStep<lumen::FloatPropertyStep>();
            // The delays come out as 0, 0.1, 0.2 and 0.3 for k = 0 to 3, and all four steps write
            // the same element.
            step.initialDelay = 0.1f * k;
            step.duration = 1;
            step.setter = [&v](float x) { v = x; };
        }
        // Replaying on completion keeps the load up however long the loop lasts; without it, later
        // iterations would time finished sequences.
        seq.onComplete = [&seq] { seq.Play(); };
        seq.Play();
    }
    for (auto _ : state) engine.Step();
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_StepWithFeedbackSequences)->Arg(50)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
