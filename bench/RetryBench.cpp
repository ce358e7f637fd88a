// Retry latency: from the press of Return on the fail card to the first world step in which a
// held arrow key moves the player of the new attempt. The time a player waits is the world
// steps until then at 60 Hz plus whatever the reload costs beyond its own frame; both are
// measured here against the 300 ms goal.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/lib/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/player/Player.h"
#include "game/ui/ingame/LevelFailUI.h"

namespace lumen {
namespace {

struct RetryGame {
    std::filesystem::path data;
    std::unique_ptr<GameApp> app;
    RetryGame() {
        Log::SetConsoleLevel(LogLevel::Off);
        data = std::filesystem::temp_directory_path() / ("lumen-bench-retry-" + std::to_string(::getpid()));
        Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.contentDir = LUMEN_SOURCE_CONTENT_DIR;
        o.seed = 9;
        o.level = 1;
        app = std::make_unique<GameApp>(o);
        std::string error;
        if (!app->Boot(error)) throw std::runtime_error(error);
        engine().scenes().LoadSceneNow("Level");
    }
    ~RetryGame() {
        app.reset();
        std::filesystem::remove_all(data);
    }
    Engine& engine() { return app->engine(); }
    Scene& scene() { return *engine().ActiveScene(); }
    /// Stands still until the fail card is up; false if it never comes.
    bool DieAndWaitForTheCard() {
        for (int i = 0; i < 60 * 40; ++i) {
            if (scene().FindObjectOfType<LevelFailUI>()) {
                engine().StepSeconds(0.3f);  // the card has shown; the player reads it
                return true;
            }
            engine().Step();
        }
        return false;
    }
    /// Presses Return and steps until a held Right moves the new player; the steps taken.
    int RetryToControl() {
        engine().input().PushKey({"Return", true});
        engine().input().PushKey({"Right", true});
        const Player* seen = nullptr;
        float startX = 0;
        int steps = -1;
        for (int step = 1; step <= 120 && steps < 0; ++step) {
            engine().Step();
            const Player* p = scene().FindObjectOfType<Player>();
            if (!p || p->IsDead()) continue;
            if (p != seen) {
                seen = p;
                startX = p->transform().position().x;
            } else if (p->transform().position().x > startX + 1e-4f) {
                steps = step;
            }
        }
        engine().input().PushKey({"Return", false});
        engine().input().PushKey({"Right", false});
        engine().Step();
        return steps;
    }
};

void BM_RetryToControl(benchmark::State& state) {
    RetryGame game;
    double worstMs = 0, worstCpuMs = 0;
    int worstSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!game.DieAndWaitForTheCard()) {
            state.SkipWithError("the fail card never came");
            return;
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const int steps = game.RetryToControl();
        const double cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (steps < 0) {
            state.SkipWithError("no control within 2 s");
            return;
        }
        // At 60 Hz each step is a frame; computing them costs frame time only beyond the frames.
        const double frameMs = 1000.0 / 60.0;
        const double waitMs = std::max(steps * frameMs, cpuMs);
        if (waitMs > worstMs) {
            worstMs = waitMs;
            worstCpuMs = cpuMs;
            worstSteps = steps;
        }
    }
    state.counters["steps"] = worstSteps;
    state.counters["wait_ms"] = worstMs;
    state.counters["cpu_ms"] = worstCpuMs;
    std::printf("retry-to-control: steps=%d world_ms=%.1f cpu_ms=%.2f wait_ms=%.1f goal<=300 %s\n", worstSteps,
                worstSteps * 1000.0 / 60.0, worstCpuMs, worstMs, worstMs <= 300 ? "met" : "MISSED");
}
BENCHMARK(BM_RetryToControl)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumen

BENCHMARK_MAIN();
