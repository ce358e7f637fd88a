// Survival runs on the shipped pools, steered by the autopilot:
// - one level change inside a run (the controller's move to the next level, the step in which
//   every level-dependent component re-themes, and the step in which the wave timeline is
//   rebuilt), against the 2 ms budget, with the allocations of each part;
// - the resident memory of a run over the ten minutes after its first lap, against the 5 MB
//   growth budget.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "app/lib/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackSequence.h"
#include "game/arena/LevelWavesSpanwer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelStates.h"
#include "game/play/AutoPilot.h"
#include "game/play/SurviveManager.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace lumen {
namespace {

using Clock = std::chrono::steady_clock;

struct SurvivalGame {
    std::filesystem::path data;
    std::unique_ptr<GameApp> app;
    explicit SurvivalGame(uint64_t seed) {
        Log::SetConsoleLevel(LogLevel::Off);
        data = std::filesystem::temp_directory_path() / ("lumen-bench-survival-" + std::to_string(::getpid()));
        Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.contentDir = LUMEN_SOURCE_CONTENT_DIR;
        o.seed = seed;
        app = std::make_unique<GameApp>(o);
        std::string error;
        if (!app->Boot(error)) throw std::runtime_error(error);
        app->engine().scenes().onSceneLoaded = [](Scene& s) {
            s.Instantiate(Prefab{"GO_AutoPilot", [](GameObject& r) { r.AddComponent<AutoPilot>(); }}, nullptr,
                          &s.container());
        };
        engine().scenes().LoadSceneNow("Survival");
    }
    ~SurvivalGame() {
        app.reset();
        std::filesystem::remove_all(data);
    }
    Engine& engine() { return app->engine(); }
    Scene& scene() { return *engine().ActiveScene(); }
    LevelStates& states() { return *scene().container().ResolveShared<LevelStates>(); }
    SurviveManager& manager() { return *scene().FindObjectOfType<SurviveManager>(); }
};

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct StepCost {
    double seconds = 0;
    long allocations = 0;
};

/// Steps until `done` holds; the cost of the step in which it came true.
template <class Fn>
StepCost StepUntil(Engine& engine, Fn done) {
    StepCost cost;
    for (int i = 0; i < 600 && !done(); ++i) {
        const long a0 = gAllocations.load();
        const auto t0 = Clock::now();
        engine.Step();
        cost = {std::chrono::duration<double>(Clock::now() - t0).count(), gAllocations.load() - a0};
    }
    return cost;
}

void BM_SurvivalLevelChange(benchmark::State& state) {
    SurvivalGame game(7);
    Engine& engine = game.engine();
    bool changed = false;
    const ListenerId listener =
        engine.bus().Subscribe<LevelModelChangeEvent>([&](const LevelModelChangeEvent&) { changed = true; });
    engine.StepSeconds(4.0f);  // the first level is spawning
    auto* waves = game.scene().FindObjectOfType<LevelWavesSpanwer>();
    double plainStepAllocs = 0, reThemeAllocs = 0, rebuildAllocs = 0, newObjects = 0, plainStepUs = 0, changes = 0;
    for (auto _ : state) {
        if (game.states().IsGameFinished()) {
            state.SkipWithError("the run ended during the benchmark");
            break;
        }
        // A plain step just before, to tell the change's cost from the step's own.
        const long p0 = gAllocations.load();
        auto t0 = Clock::now();
        engine.Step();
        plainStepUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        plainStepAllocs += static_cast<double>(gAllocations.load() - p0);

        // The controller's move (container rebind, timed routine), then the step that
        // publishes the change 0.1 s later, then the step in which the timeline has rebuilt.
        changed = false;
        long a0 = gAllocations.load();
        auto t1 = Clock::now();
        engine.bus().Publish(MyGameEvent(GameEventType::FINISH_LEVEL_SPAWN));
        double seconds = std::chrono::duration<double>(Clock::now() - t1).count();
        const long controllerAllocs = gAllocations.load() - a0;
        StepCost change = StepUntil(engine, [&] { return changed; });
        seconds += change.seconds;
        reThemeAllocs += static_cast<double>(change.allocations + controllerAllocs);
        const size_t before = game.scene().ObjectCount();
        StepCost rebuild = StepUntil(engine, [&] { return waves->feedbackPlayer->StepCount() > 0; });
        seconds += rebuild.seconds;
        rebuildAllocs += static_cast<double>(rebuild.allocations);
        newObjects += static_cast<double>(game.scene().ObjectCount()) - static_cast<double>(before);
        state.SetIterationTime(seconds);
        changes += 1;
        engine.StepSeconds(2.2f);  // the new level's spawning has begun
    }
    engine.bus().Unsubscribe<LevelModelChangeEvent>(listener);
    state.counters["plain_step_us"] = benchmark::Counter(plainStepUs, benchmark::Counter::kAvgIterations);
    state.counters["plain_step_allocs"] = benchmark::Counter(plainStepAllocs, benchmark::Counter::kAvgIterations);
    state.counters["retheme_allocs"] = benchmark::Counter(reThemeAllocs, benchmark::Counter::kAvgIterations);
    state.counters["rebuild_allocs"] = benchmark::Counter(rebuildAllocs, benchmark::Counter::kAvgIterations);
    state.counters["new_objects"] = benchmark::Counter(newObjects, benchmark::Counter::kAvgIterations);
    state.counters["changes"] = changes;
}
BENCHMARK(BM_SurvivalLevelChange)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

void BM_SurvivalTenMinuteRss(benchmark::State& state) {
    for (auto _ : state) {
        SurvivalGame game(7);
        Engine& engine = game.engine();
        // Ten minutes of play from the end of the first lap on (the lap's own length depends
        // on the pools), so every level has been built once before the baseline.
        constexpr long kAfterLap = 600L * 60, kCap = 3600L * 60;
        const double atStart = ResidentMb();
        double firstLap = -1, peakAfter = 0;
        long step = 0, lapStep = -1;
        for (; step < kCap && !game.states().IsGameFinished(); ++step) {
            if (lapStep >= 0 && step - lapStep >= kAfterLap) break;
            engine.Step();
            if (lapStep < 0 && game.manager().laps >= 1) {
                lapStep = step;
                firstLap = ResidentMb();
            }
            if (lapStep >= 0 && step % 600 == 0) peakAfter = std::max(peakAfter, ResidentMb());
        }
        const double last = ResidentMb();
        peakAfter = std::max(peakAfter, last);
        state.counters["seconds_run"] = static_cast<double>(step) / 60.0;
        state.counters["seconds_after_first_lap"] = lapStep < 0 ? 0.0 : static_cast<double>(step - lapStep) / 60.0;
        state.counters["laps"] = game.manager().laps;
        state.counters["rss_start_mb"] = atStart;
        state.counters["rss_first_lap_mb"] = firstLap;
        state.counters["rss_end_mb"] = last;
        state.counters["growth_after_first_lap_mb"] = peakAfter - firstLap;
        if (lapStep < 0) state.SkipWithError("the run never finished its first lap");
    }
}
BENCHMARK(BM_SurvivalTenMinuteRss)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumen

BENCHMARK_MAIN();
