// One simulated 60 Hz step of a whole campaign level scene at its busiest: the real "Level"
// scene (controller, time control, arena, border, waves, player, controls canvas) with endless
// spawners keeping about 200 enemies of every variant in flight, without and with the
// autopilot steering the player. Also a whole headless 60 s level against its wall-time budget.
#include <chrono>
#include <cstdio>

#include "bench/BenchGame.h"
#include "bench/BenchReport.h"
#include "game/core/GameGlobalState.h"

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
    engine.StepSeconds(12.0f);  // fill the arena; also the warm-up
    Busiest b;
    b.microsPerStep = bench::MedianMicros([&] { engine.Step(); }, 7, 120);
    b.enemies = engine.ActiveScene()->FindWithTag("Enemy").size();
    b.objects = engine.ActiveScene()->ObjectCount();
    GameGlobalState::levels.erase(GameGlobalState::levels.begin());
    return b;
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
    const Busiest plain = BusiestLevelStep(false), bot = BusiestLevelStep(true);
    std::printf("busiest level step: %.1f us without the autopilot, %.1f us with it (%zu enemies, %zu objects)\n",
                plain.microsPerStep, bot.microsPerStep, bot.enemies, bot.objects);
    const double level1 = HeadlessLevelOneMs();
    std::printf("level 1, 60 s played headless with the autopilot: %.1f ms (best of 3)\n", level1);
    bench::PrintBudget("busiest-level-step-ms", plain.microsPerStep / 1000, 0.25);
    // The autopilot may add half: the plain step over the steered one, at least 1 / 1.5.
    bench::PrintCostCompare("autopilot-overhead", bot.microsPerStep, plain.microsPerStep, 1 / 1.5);
    bench::PrintBudget("headless-level-60s-ms", level1, 200);
    return 0;
}
