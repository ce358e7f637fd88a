// Lumen's sprite renderer against SDL's own 2D renderer (opengl driver) drawing the same N
// moving sprites per frame into same-sized offscreen windows, plus the cold start to the
// first drawn frame. Run with SDL_VIDEODRIVER=offscreen. Times are wall time per presented
// frame (the GL rasteriser may run on other threads, so thread CPU time alone would flatter
// both); the summary prints the ratio and the sprites each can draw in a 60 Hz frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "bench/BenchWindow.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace lumen;
constexpr int W = 1280, H = 720;

Vec2 Wander(int i, double t) {
    float fx = static_cast<float>(std::fmod(i * 0.6180339, 1.0)), fy = static_cast<float>(std::fmod(i * 0.4142135, 1.0));
    return {fx * 16 - 8 + 0.3f * std::sin(static_cast<float>(t) + i), fy * 9 - 4.5f + 0.3f * std::cos(static_cast<float>(t) * 1.3f + i)};
}

void BM_LumenSprites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto platform = OpenBenchWindow(W, H);
    if (!platform) {
        state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Engine engine;
    Renderer& renderer = engine.Service<Renderer>();
    renderer.AttachDevice(platform->CreateRenderDevice());
    Scene& scene = engine.scenes().PersistentScene();
    auto& cam = scene.CreateObject("Camera").AddComponent<Camera>();
    cam.orthographicSize = 5;
    std::vector<Transform*> moving;
    auto glow = Material::Additive();
    for (int i = 0; i < n; ++i) {
        GameObject& go = scene.CreateObject("Sprite");
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.shape = i % 4 == 0 ? SpriteShape::Glow : i % 4 == 1 ? SpriteShape::Rect : SpriteShape::Circle;
        if (i % 4 == 0) sr.sharedMaterial = glow;
        sr.size = {0.25f, 0.25f};
        sr.color = Color(1, 0.4f + 0.1f * (i % 5), 0.2f, 0.9f);
        sr.SetSortingLayer(i % 2 ? "Enemy" : "Arena");
        moving.push_back(&go.transform());
    }
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        for (int i = 0; i < n; ++i) moving[i]->localPosition = Wander(i, t);
        renderer.Render(W, H);
        platform->Present();
    }
    state.counters["draw_calls"] = renderer.stats().worldDrawCalls;
    state.SetItemsProcessed(state.iterations() * n);
    renderer.DetachDevice();
}

void BM_SdlRendererSprites(benchmark::State& state, bool textured) {
    const int n = static_cast<int>(state.range(0));
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("sdl", 0, 0, W, H, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        state.SkipWithError("no SDL opengl renderer");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    // A soft disc texture, the closest SDL gets to a round sprite.
    SDL_Texture* disc = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
    std::vector<uint32_t> px(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
            uint32_t a = static_cast<uint32_t>(std::fmax(0.0f, std::fmin(1.0f, (1 - d) * 8)) * 255);
            px[y * 32 + x] = (a << 24) | 0xffffff;
        }
    SDL_UpdateTexture(disc, nullptr, px.data(), 32 * 4);
    SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const float scale = H / 10.0f;  // same world-to-pixel scale as the Lumen camera
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < n; ++i) {
            Vec2 p = Wander(i, t);
            SDL_FRect rect{W * 0.5f + (p.x - 0.125f) * scale, H * 0.5f - (p.y + 0.125f) * scale, 0.25f * scale, 0.25f * scale};
            Uint8 g = static_cast<Uint8>((0.4f + 0.1f * (i % 5)) * 255);
            if (textured) {
                SDL_SetTextureColorMod(disc, 255, g, 51);
                SDL_RenderCopyF(r, disc, nullptr, &rect);
            } else {
                SDL_SetRenderDrawColor(r, 255, g, 51, 230);
                SDL_RenderFillRectF(r, &rect);
            }
        }
        SDL_RenderPresent(r);
    }
    state.SetItemsProcessed(state.iterations() * n);
    SDL_DestroyTexture(disc);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_SdlFillRect(benchmark::State& s) { BM_SdlRendererSprites(s, false); }
void BM_SdlTextured(benchmark::State& s) { BM_SdlRendererSprites(s, true); }

// Window, context, shaders, one drawn and presented frame.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto platform = OpenBenchWindow(W, H);
        if (!platform) {
            state.SkipWithError("no GL window");
            return;
        }
        Engine engine;
        Renderer& renderer = engine.Service<Renderer>();
        renderer.AttachDevice(platform->CreateRenderDevice());
        auto& sr = engine.scenes().PersistentScene().CreateObject("Player").AddComponent<SpriteRenderer>();
        sr.shape = SpriteShape::ArcRing;
        renderer.Render(W, H);
        platform->Present();
        std::vector<uint8_t> one;
        int w, h;
        renderer.ReadPixels(one, w, h);  // the frame is really finished
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        renderer.DetachDevice();
    }
}

BENCHMARK(BM_LumenSprites)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlFillRect)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlTextured)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// Console output plus a summary: Lumen / SDL per-frame time ratio and sprites per 60 Hz frame.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            double perFrameMs = r.GetAdjustedRealTime();  // in the run's unit (ms)
            double cpuMs = r.GetAdjustedCPUTime();
            std::string name = r.benchmark_name();
            realMs_[name] = perFrameMs;
            cpuMs_[name] = cpuMs;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nper-frame wall time (main-thread CPU) and ratio SDL / Lumen (higher = Lumen faster):\n");
        for (const char* n : {"1000", "5000", "20000"}) {
            std::string lumen = std::string("BM_LumenSprites/") + n + "/real_time";
            for (const char* sdl : {"BM_SdlFillRect/", "BM_SdlTextured/"}) {
                std::string other = std::string(sdl) + n + "/real_time";
                if (!realMs_.count(lumen) || !realMs_.count(other)) continue;
                std::printf("  N=%-6s Lumen %7.2f ms (%6.2f cpu)  %-16s %7.2f ms (%6.2f cpu)  ratio %.2fx\n", n,
                            realMs_[lumen], cpuMs_[lumen], sdl, realMs_[other], cpuMs_[other], realMs_[other] / realMs_[lumen]);
            }
        }
        auto perFrame = [&](const std::string& prefix) {
            // Sprites per 16.7 ms from the largest N measured (fixed costs amortised).
            std::string key = prefix + "20000/real_time";
            return realMs_.count(key) ? 20000.0 * (1000.0 / 60.0) / realMs_[key] : 0.0;
        };
        std::printf("  sprites per 60 Hz frame: Lumen %.0f, SDL fill %.0f, SDL textured %.0f\n",
                    perFrame("BM_LumenSprites/"), perFrame("BM_SdlFillRect/"), perFrame("BM_SdlTextured/"));
    }

private:
    std::map<std::string, double> realMs_, cpuMs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
