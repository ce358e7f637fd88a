// The level step against the size of the crowd: the real "Level" scene with N real enemies
// (the straight, follower and zigzag templates in turn, set moving slowly in the ring between
// the player and the rim so that the crowd stays the same while it is measured) on the null
// render device. Linear means the cost per enemy at 10,000 is at most 1.5 × that at 500.
// Every size is measured over the same steps of the crowd's life (its launch is over, its
// followers still follow), in CPU time, and the sizes take turns over several rounds so that
// a slow minute of a shared machine does not fall on one size alone. Each size keeps its
// fastest round: other work on the machine only ever adds time.
// The stress case adds 5,000 particles and builds the frame's draw batches every step.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchReport.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/arena/BaseEnemy.h"
#include "game/core/GameGlobalState.h"

namespace lumen {
namespace {

std::shared_ptr<LevelDataModel> EmptyLevel() {
    auto level = std::make_shared<LevelDataModel>();
    level->name = "Bench_Crowd";
    level->levelTime = 999;
    level->waveTimings.emplace();
    return level;
}

void AddCrowd(Engine& engine, Scene& scene, int count) {
    const char* kinds[] = {"Enemies/GO_Enemy_Straight", "Enemies/GO_Enemy_Follower", "Enemies/GO_Enemy_Zigzag"};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> radius(1.6f, 3.7f), angle(0, 360);
    for (int i = 0; i < count; ++i) {
        const Prefab* prefab = engine.resources().GetPrefab(kinds[i % 3]);
        if (!prefab) throw std::runtime_error(std::string("no template ") + kinds[i % 3]);
        GameObject& go = scene.Instantiate(*prefab, nullptr, &scene.container());
        go.transform().SetPosition(Vec2::FromAngle(angle(rng)) * radius(rng));
        go.tag = "Enemy";
        if (auto* enemy = go.GetComponent<BaseEnemy>()) {
            enemy->speed = 0.05f;
            enemy->StartMoving(Vec2::FromAngle(angle(rng)));
        }
    }
}

void AddParticles(Scene& scene, int count) {
    const int perSystem = 1000;
    for (int s = 0; s < count / perSystem; ++s) {
        auto& ps = scene.CreateObject("Bench_Particles").AddComponent<ParticleSystem>();
        ps.main.maxParticles = perSystem;
        ps.main.startLifetime = 4.0f;
        ps.main.startSpeed = 0.3f;
        ps.main.startSize = 0.08f;
        ps.emission.rateOverTime = 2.0f * perSystem;
        ps.shape.shapeType = ParticleShapeType::Circle;
        ps.shape.radius = 3.5f;
        ps.Play();
    }
}

struct CrowdStep {
    double micros = 0;  ///< median over the blocks
    double fastest = 0, slowest = 0;  ///< the spread of the blocks, per step
    size_t enemies = 0;
};

constexpr int LaunchSteps = 30;  ///< past the launch's 0.3 s scale-up, well before a follower lets go (3 s)
constexpr int Blocks = 5, StepsPerBlock = 20;
constexpr int Rounds = 5;

CrowdStep Measure(int enemies, int particles, bool draw) {
    bench::BenchGame game(false);
    GameGlobalState::levels.insert(GameGlobalState::levels.begin(), EmptyLevel());
    GameGlobalState::PlayLevelIndex = 1;
    Engine& engine = game.engine();
    engine.scenes().LoadSceneNow("Level");
    engine.StepSeconds(3.0f);  // the player is in, the level runs
    Scene& scene = *engine.ActiveScene();
    AddCrowd(engine, scene, enemies);
    AddParticles(scene, particles);
    Renderer& renderer = engine.Service<Renderer>();
    auto step = [&] {
        engine.Step();
        if (draw) renderer.Render(1280, 720);
    };
    for (int i = 0; i < (particles > 0 ? 90 : LaunchSteps); ++i) step();  // warm-up; particles fill up
    CrowdStep out;
    std::vector<double> blocks;
    for (int b = 0; b < Blocks; ++b) {
        const double start = bench::ProcessCpuMicros();
        for (int i = 0; i < StepsPerBlock; ++i) step();
        blocks.push_back((bench::ProcessCpuMicros() - start) / StepsPerBlock);
    }
    out.micros = bench::Percentile(blocks, 0.5);
    out.fastest = *std::min_element(blocks.begin(), blocks.end());
    out.slowest = *std::max_element(blocks.begin(), blocks.end());
    out.enemies = scene.FindWithTag("Enemy").size();
    GameGlobalState::levels.erase(GameGlobalState::levels.begin());
    return out;
}

}  // namespace
}  // namespace lumen

int main(int argc, char** argv) {
    using namespace lumen;
    if (argc > 1) {  // one crowd size only (and particles, drawn), for profiling
        const int n = std::atoi(argv[1]);
        const int particles = argc > 2 ? std::atoi(argv[2]) : 0;
        const CrowdStep s = Measure(n, particles, particles > 0);
        std::printf("%d enemies, %d particles: %.1f us per step (blocks %.1f-%.1f)\n", n, particles, s.micros, s.fastest, s.slowest);
        return 0;
    }
    const int sizes[] = {100, 500, 2000, 10000};
    std::vector<CrowdStep> rounds[std::size(sizes)];
    for (int r = 0; r < Rounds; ++r)
        for (size_t k = 0; k < std::size(sizes); ++k) rounds[k].push_back(Measure(sizes[k], 0, false));
    double perEnemy500 = 0, perEnemy10000 = 0;
    for (size_t k = 0; k < std::size(sizes); ++k) {
        const int n = sizes[k];
        std::vector<double> micros;
        for (const CrowdStep& s : rounds[k]) micros.push_back(s.micros);
        const double fastest = *std::min_element(micros.begin(), micros.end());
        const double per = fastest / static_cast<double>(n);
        std::printf("%5d enemies (%zu alive at the end): %9.1f us per step (rounds up to %.1f), %.3f us per enemy\n", n,
                    rounds[k].back().enemies, fastest, *std::max_element(micros.begin(), micros.end()), per);
        if (n == 500) perEnemy500 = per;
        if (n == 10000) perEnemy10000 = per;
    }
    CrowdStep stress = Measure(2000, 5000, true);
    std::printf("2000 enemies + 5000 particles, draw batches built: %.1f us per step (blocks %.1f-%.1f)\n", stress.micros,
                stress.fastest, stress.slowest);
    // Cost per enemy at 10,000 against 500: at most 1.5 ×.
    bench::PrintCostCompare("step-per-enemy-10000-vs-500", perEnemy10000, perEnemy500, 1 / 1.5);
    bench::PrintBudget("stress-step-2000-enemies-5000-particles-ms", stress.micros / 1000, 2.0);
    return 0;
}
