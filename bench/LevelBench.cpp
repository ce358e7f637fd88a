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
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "game/core/GameEvents.h"
#include "game/core/PowerupModel.h"
#include "game/objectives/OrbitAroundPlayer.h"
#include "game/objectives/PowerupSpawner.h"
#include "game/play/AutoPilot.h"
#include "game/player/Player.h"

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

// The same arena as an energy level with every powerup at work: a safe zone, a pickup of each
// of the nine kinds waiting, and on the player a shield, the clone's copies, slow time, slowed
// enemies and inverted steering, with a fresh shield and a bomb every four seconds. No
// autopilot; the player is made untouchable so the level stays in play.
void BM_BusiestLevelEveryPowerupStep(benchmark::State& state) {
    BenchGame game(false);
    auto level = BusiestLevel();
    level->questType = QuestType::FillupEnergy;
    level->requireValue = 99;  // never fills
    level->SafeZoneDelayInitial = 0.5f;
    GameGlobalState::levels.insert(GameGlobalState::levels.begin(), level);
    GameGlobalState::PlayLevelIndex = 1;
    Engine& engine = game.engine();
    engine.scenes().LoadSceneNow("Level");
    engine.StepSeconds(3.0f);
    Scene& scene = *engine.ActiveScene();
    if (Player* player = scene.FindObjectOfType<Player>())
        if (auto* body = player->GetComponent<Collider>()) body->SetEnabled(false);
    engine.StepSeconds(9.0f);  // fill the arena

    auto lasting = [&engine](const char* name) {
        auto m = std::make_shared<PowerupModel>(*engine.resources().GetAsset<PowerupModel>(std::string("Powerups/") + name));
        m->applyDuration = m->showUpDuration = 1e6f;
        return m;
    };
    GameObject& at = scene.CreateObject("GO_Bench_Pickup");
    auto take = [&](const std::shared_ptr<PowerupModel>& m) { engine.bus().Publish(TakePowerUpEvent{m, &at.transform()}); };
    auto shield = lasting("Shield");
    auto bomb = lasting("Bomb");
    for (const char* name : {"Clone", "SlowTime", "SlowEnemy", "InverseMovement"}) take(lasting(name));
    take(shield);
    // The clone's copies come from its pickup's own pick-up content; made here the same way.
    for (int i = 0; i < 3; ++i) {
        GameObject& copy = scene.Instantiate(*engine.resources().GetPrefab("Powerups/GO_Player_Clone"), nullptr,
                                             &scene.container());
        if (auto* orbit = copy.GetComponent<OrbitAroundPlayer>()) {
            orbit->angle = 120.0f * i;
            orbit->lifetime = 1e6f;
        }
    }
    auto* spawner = scene.FindObjectOfType<PowerupSpawner>();
    for (const char* name : {"Shield", "Bomb", "Clone", "SlowTime", "SlowEnemy", "InverseMovement", "ClearEnemies",
                             "Token", "Bounty"})
        spawner->Spawn(lasting(name));
    engine.StepSeconds(0.5f);
    int step = 0;
    for (auto _ : state) {
        if (++step % 240 == 0) {
            take(shield);
            take(bomb);
        }
        engine.Step();
    }
    state.counters["enemies"] = static_cast<double>(scene.FindWithTag("Enemy").size());
    state.counters["pickups"] = static_cast<double>(scene.FindWithTag("Power Up").size());
    state.counters["zones"] = static_cast<double>(scene.FindWithTag("Safe Zone").size());
    state.counters["weapons"] = static_cast<double>(scene.FindWithTag("Player Weapon").size());
}
BENCHMARK(BM_BusiestLevelEveryPowerupStep)->Unit(benchmark::kMicrosecond);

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
