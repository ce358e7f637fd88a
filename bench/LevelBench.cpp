// One simulated 60 Hz step of a whole campaign level scene at its busiest: the real "Level"
// scene (controller, time control, arena, border, waves, player steered by the autopilot,
// controls canvas) with endless spawners keeping about 200 enemies of every variant in flight.
// Also a whole headless 60 s level, against the 0.2 s wall-time budget.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/lib/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"
#include "game/play/AutoPilot.h"

namespace lumen {
namespace {

std::shared_ptr<LevelDataModel> BusiestLevel() {
    const char* kinds[] = {"Enemies/GO_Enemy_Straight", "Enemies/GO_Enemy_Follower", "Enemies/GO_Enemy_Zigzag",
                           "Enemies/GO_Enemy_Splitting", "Enemies/GO_Enemy_Exploding"};
    auto level = std::make_shared<LevelDataModel>();
    level->name = "Bench_Busiest";
    level->levelTime = 99;
    level->waveTimings.emplace();
    for (int w = 0; w < 5; ++w) {
        auto wave = std::make_shared<WaveModel>();
        wave->enemyPrefab = kinds[w];
        wave->numberOfEnemies = -1;
        wave->interval = 1.0f;
        wave->spawners->clear();
        for (int s = 0; s < 4; ++s) wave->spawners->push_back({0.1f * s, 18.0f * (w * 4 + s)});
        level->waveTimings->push_back(wave);
    }
    return level;
}

struct BenchGame {
    std::filesystem::path data;
    std::unique_ptr<GameApp> app;
    explicit BenchGame(bool bot = true) {
        Log::SetConsoleLevel(LogLevel::Off);
        data = std::filesystem::temp_directory_path() / ("lumen-bench-" + std::to_string(::getpid()));
        Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.contentDir = LUMEN_SOURCE_CONTENT_DIR;
        o.seed = 9;
        app = std::make_unique<GameApp>(o);
        std::string error;
        if (!app->Boot(error)) throw std::runtime_error(error);
        if (bot) app->engine().scenes().onSceneLoaded = [](Scene& s) {
            s.Instantiate(Prefab{"GO_AutoPilot", [](GameObject& r) { r.AddComponent<AutoPilot>(); }}, nullptr,
                          &s.container());
        };
    }
    ~BenchGame() {
        app.reset();
        std::filesystem::remove_all(data);
    }
    Engine& engine() { return app->engine(); }
};

void BM_BusiestLevelStep(benchmark::State& state) {
    BenchGame game(state.range(0) != 0);
    GameGlobalState::levels.insert(GameGlobalState::levels.begin(), BusiestLevel());
    GameGlobalState::PlayLevelIndex = 1;
    game.engine().scenes().LoadSceneNow("Level");
    game.engine().StepSeconds(12.0f);  // fill the arena
    for (auto _ : state) game.engine().Step();
    state.counters["enemies"] = static_cast<double>(game.engine().ActiveScene()->FindWithTag("Enemy").size());
    state.counters["objects"] = static_cast<double>(game.engine().ActiveScene()->ObjectCount());
}
BENCHMARK(BM_BusiestLevelStep)->Arg(0)->Arg(1)->ArgName("bot")->Unit(benchmark::kMicrosecond);

void BM_HeadlessLevelOne60Seconds(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        GameGlobalState::PlayLevelIndex = 1;
        game.engine().scenes().LoadSceneNow("Level");
        game.engine().StepSeconds(60.0f);
    }
}
BENCHMARK(BM_HeadlessLevelOne60Seconds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace lumen

BENCHMARK_MAIN();
