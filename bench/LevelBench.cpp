// One simulated 60 Hz step of a whole campaign level scene at its busiest: the real "Level"
// scene (controller, time control, arena, border, waves, player, controls canvas) with endless
// spawners keeping about 200 enemies of every variant in flight, without and with the
// autopilot steering the player. Also a whole headless 60 s level against its wall-time budget.
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchReport.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "game/core/GameEvents.h"
#include "game/core/GameGlobalState.h"
#include "game/core/LevelDataModel.h"
#include "game/core/PowerupModel.h"
#include "game/objectives/OrbitAroundPlayer.h"
#include "game/objectives/PowerupSpawner.h"
#include "game/player/Player.h"

namespace lumen {
namespace {

struct Busiest {
    double microsPerStep = 0;
    size_t enemies = 0, objects = 0;
};

Busiest BusiestLevelStep(bool bot) {
    bench::BenchGame game(bot);
    GameGlobalState::levels.insert(GameGlobalState::levels.begin(), bench::BusiestLevel());
    GameGlobalState::PlayLevelIndex = 1;
    Engine& engine = game.engine();
    engine.scenes().LoadSceneNow("Level");
    // The player must live through the crowd on both sides, or the autopilot would be steering
    // a dead body: it is made to ignore hits (it stays a target the enemies chase).
    Scene& scene = *engine.ActiveScene();
    float warmUp = 12.0f;  // fill the arena; also the warm-up
    Player* player = nullptr;
    for (; !(player = scene.FindObjectOfType<Player>()) && warmUp > 0; warmUp -= Time::FixedStep) engine.Step();
    if (player) player->DEBUG_MODE = true;
    engine.StepSeconds(warmUp);
    Busiest b;
    // CPU time, not wall time: the step runs on this thread alone, and on a shared machine wall
    // time also counts whatever the others ran meanwhile, on whichever side it happens to fall.
    std::vector<double> perStep;
    for (int block = 0; block < 7; ++block) {
        const double start = bench::ProcessCpuMicros();
        for (int i = 0; i < 120; ++i) engine.Step();
        perStep.push_back((bench::ProcessCpuMicros() - start) / 120);
    }
    b.microsPerStep = bench::Percentile(perStep, 0.5);
    b.enemies = engine.ActiveScene()->FindWithTag("Enemy").size();
    b.objects = engine.ActiveScene()->ObjectCount();
    GameGlobalState::levels.erase(GameGlobalState::levels.begin());
    return b;
}

// The same arena as an energy level with every powerup at work: a safe zone, a pickup of each
// of the nine kinds waiting, and on the player a shield, the clone's copies, slow time, slowed
// enemies and inverted steering, with a fresh shield and a bomb every four seconds. No
// autopilot; the player is made untouchable so the level stays in play.
double EveryPowerupStepMicros() {
    bench::BenchGame game(false);
    auto level = bench::BusiestLevel();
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
    const double micros = bench::MedianMicros([&] {
        if (++step % 240 == 0) {
            take(shield);
            take(bomb);
        }
        engine.Step();
    }, 7, 120);
    std::printf("busiest level with every powerup: %zu enemies, %zu pickups, %zu zones, %zu weapons\n",
                scene.FindWithTag("Enemy").size(), scene.FindWithTag("Power Up").size(),
                scene.FindWithTag("Safe Zone").size(), scene.FindWithTag("Player Weapon").size());
    GameGlobalState::levels.erase(GameGlobalState::levels.begin());
    return micros;
}

double HeadlessLevelOneMs() {
    bench::BenchGame game;
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        GameGlobalState::PlayLevelIndex = 1;
        game.engine().scenes().LoadSceneNow("Level");
        game.engine().StepSeconds(60.0f);
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace
}  // namespace lumen

int main() {
    using namespace lumen;
    // Each side three times, taking turns, the best of each: neither side gets the quieter spell.
    Busiest plain, bot;
    for (int round = 0; round < 3; ++round)
        for (bool steered : {false, true}) {
            const Busiest b = BusiestLevelStep(steered);
            Busiest& best = steered ? bot : plain;
            if (round == 0 || b.microsPerStep < best.microsPerStep) best = b;
        }
    std::printf("busiest level step (CPU time): %.1f us without the autopilot (%zu enemies, %zu objects), "
                "%.1f us with it (%zu enemies, %zu objects)\n",
                plain.microsPerStep, plain.enemies, plain.objects, bot.microsPerStep, bot.enemies, bot.objects);
    const double powered = EveryPowerupStepMicros();
    std::printf("busiest level step with every powerup active: %.1f us without the autopilot\n", powered);
    const double level1 = HeadlessLevelOneMs();
    std::printf("level 1, 60 s played headless with the autopilot: %.1f ms (best of 3)\n", level1);
    bench::PrintBudget("busiest-level-step-ms", plain.microsPerStep / 1000, 0.25);
    bench::PrintBudget("every-powerup-step-ms", powered / 1000, 0.25);
    // The autopilot may add half: the plain step over the steered one, at least 1 / 1.5.
    bench::PrintCostCompare("autopilot-overhead", bot.microsPerStep, plain.microsPerStep, 1 / 1.5);
    bench::PrintBudget("headless-level-60s-ms", level1, 200);
    return 0;
}
