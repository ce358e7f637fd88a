// One 60 Hz step of a busy arena: endless spawners on the rim keep about 200 enemies of every
// variant in flight through the arena and out through the border, with a player to chase.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/prefabs/EnemyPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arena/BaseEnemy.h"
#include "game/arena/BorderOfDestruction.h"
#include "game/arena/LevelWavesSpanwer.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelDataModel.h"
#include "game/core/LevelStates.h"

namespace lumen {
namespace {

// Builds five waves of four spawners each. With `mixed` each wave gets its own enemy kind; without
// it all five use the straight one, so both cases have the same number of spawners.
std::shared_ptr<LevelDataModel> BusyLevel(bool mixed) {
    const char* kinds[] = {"Enemies/GO_Enemy_Straight", "Enemies/GO_Enemy_Follower", "Enemies/GO_Enemy_Zigzag",
                           "Enemies/GO_Enemy_Splitting", "Enemies/GO_Enemy_Exploding"};
    auto level = std::make_shared<LevelDataModel>();
    // The list has to be created before waves can be pushed into it.
    level->waveTimings.emplace();
    for (int w = 0; w < 5; ++w) {
        auto wave = std::make_shared<WaveModel>();
        // `w` indexes `kinds` directly, so the wave count must not exceed the number of kinds.
        wave->enemyPrefab = mixed ? kinds[w] : kinds[0];
        wave->numberOfEnemies = -1;
        wave->interval = 1.1f;
        // Drops whatever spawners a new WaveModel starts with, leaving just the four added below.
        wave->spawners->clear();
        // The 20 spawners sit 18 degrees apart, from 0 to 342: wave 2, spawner 3 gets 18 * 11 =
        // 198. The first value staggers the four within a wave from 0 to 0.3.
        for (int s = 0; s < 4; ++s) wave->spawners->push_back({0.1f * s, 18.0f * (w * 4 + s)});
        level->waveTimings->push_back(wave);
    }
    return level;
}

// Builds the arena, runs it until it is busy, then times single steps. All setup and warm-up stays
// outside the state loop, so it does not count towards the result.
void BM_ArenaStep(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Off);
    Engine engine(3);
    RegisterEnemyPrefabs(engine.resources());
    auto level = BusyLevel(state.range(0) != 0);
    auto states = std::make_shared<LevelStates>();
    // The builder captures `level` and `states` by reference, so both must still exist when the
    // scene is loaded.
    engine.scenes().Register("ArenaBench", [&](Scene& s) {
        s.container().Bind(level);
        s.container().Bind(states);
        GameObject& arena = s.CreateObject("GO_Arena");
        arena.tag = "Arena";
        auto& disc = arena.AddComponent<CircleCollider2D>();
        disc.radius = 4;
        disc.isTrigger = true;
        GameObject& border = s.CreateObject("Border");
        border.AddComponent<BoxCollider2D>();
        border.AddComponent<BorderOfDestruction>();
        GameObject& player = s.CreateObject("GO_Player");
        player.tag = "Player";
        player.transform().localPosition = {1.5f, -0.5f};
        player.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        player.AddComponent<CircleCollider2D>().radius = 0.25f;
        s.CreateObject("GO_Level_Waves").AddComponent<LevelWavesSpanwer>();
    });
    engine.scenes().LoadSceneNow("ArenaBench");
    engine.StepSeconds(1);  // the waves build their spawners over the first ticks
    engine.bus().Publish(MyGameEvent(GameEventType::START_LEVEL_SPAWN));
    engine.StepSeconds(14);  // until arrivals and departures balance
    Scene& scene = *engine.ActiveScene();
    // The world carries on from one iteration to the next, so the timing averages over a moving
    // crowd, not one frozen moment.
    for (auto _ : state) engine.Step();
    // Counted once after the timed loop, so these show the population at the end; a large change
    // means that timings are no longer comparable.
    state.counters["enemies"] = static_cast<double>(scene.FindObjectsOfType<BaseEnemy>().size());
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
// Runs twice: 0 for straight enemies only, 1 for all five kinds.
BENCHMARK(BM_ArenaStep)->Arg(0)->Arg(1)->ArgName("mixed")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumen

BENCHMARK_MAIN();
