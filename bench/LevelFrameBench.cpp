// Every campaign level played by the autopilot in a 1280×720 window, drawn with its lights and
// post-processing: one world step per frame through the game's own frame loop, each frame
// timed up to glFinish after it is presented. Prints the median and 95th percentile of the
// frame time per level (the first frames, which build shaders and targets, are not counted),
// and the CPU time all threads spent per frame.
// Usage: LevelFrameBench [seconds per level, default 12] [level ...]. Run with
// SDL_VIDEODRIVER=offscreen.
#include <SDL.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "game/core/GameGlobalState.h"

namespace {
// CPU time of every thread of the process (the software rasteriser's included): on a shared
// machine it tells the work apart from the waiting.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace lumen;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 12.0;
    const int warmup = 30;
    const int frames = warmup + static_cast<int>(seconds * 60);
    auto platform = OpenBenchWindow(1280, 720);
    if (!platform) {
        std::fprintf(stderr, "LevelFrameBench: no GL window (set SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    using GlFinish = void (*)();
    auto finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    double worst = 0;
    int worstLevel = 0;
    std::vector<int> levels;
    for (int i = 2; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) {
        bench::BenchGame probe(false);
        for (int level = 1; level <= GameGlobalState::LEVELS_COUNT(); ++level) levels.push_back(level);
    }
    for (int level : levels) {
        bench::BenchGame game(true, false);
        Engine& engine = game.engine();
        Renderer& renderer = engine.Service<Renderer>();
        renderer.AttachDevice(platform->CreateRenderDevice());
        GameGlobalState::PlayLevelIndex = level;
        const bool dark = GameGlobalState::levels[level - 1]->isDarkMode();
        engine.scenes().LoadSceneNow("Level");
        LoopOptions loop;
        loop.fixedFrames = true;
        loop.maxFrames = frames;
        FrameLoop frameLoop(*platform, engine, &renderer, loop);
        std::vector<double> ms;
        double cpuStart = 0;
        for (int f = 0; f < frames; ++f) {
            if (f == warmup) cpuStart = ProcessCpuMs();
            const auto start = std::chrono::steady_clock::now();
            const bool more = frameLoop.RunFrame();
            finish();
            if (f >= warmup) ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!more) break;
        }
        const double cpuPerFrame = ms.empty() ? 0 : (ProcessCpuMs() - cpuStart) / static_cast<double>(ms.size());
        renderer.DetachDevice();
        const double p50 = bench::Percentile(ms, 0.5), p95 = bench::Percentile(ms, 0.95);
        std::printf("level %2d (%s): frame p50 %.2f ms, p95 %.2f ms over %zu frames; %.2f ms of CPU per frame, all threads\n",
                    level, dark ? "dark" : "light", p50, p95, ms.size(), cpuPerFrame);
        std::fflush(stdout);
        if (p95 > worst) {
            worst = p95;
            worstLevel = level;
        }
    }
    std::printf("slowest level: %d\n", worstLevel);
    bench::PrintBudget("level-frame-p95-ms-slowest-level", worst, 1000.0 / 60.0);
    return 0;
}
