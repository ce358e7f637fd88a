// Sprites per 60 Hz frame: Lumen's sprite path against SDL's own 2D renderer drawing the same
// moving discs into a same-sized window. For each side the count N at which one frame (update
// the positions, draw, present, glFinish) takes 16.7 ms is found by search. The peer runs every
// render driver SDL offers here with batching on, both as one RenderCopy per sprite and as one
// RenderGeometry call for all of them, and the best of those is its figure. Warm-up frames are
// dropped on both sides, and a readback checks that both drew about the same lit area.
// Run with SDL_VIDEODRIVER=offscreen (bench/run-all sets it). For profiling, `--lumen N` and
// `--peer DRIVER N [geometry]` time one side at one size, with its CPU time per frame (and, for
// Lumen, how much of the frame the calling thread spends before it waits for the rasteriser);
// `--lumen N driver` leaves every batch to the GL driver, as on a hardware one.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlRenderDevice.h"

namespace {

using namespace lumen;
constexpr int W = 1280, H = 720;
constexpr double FrameBudgetMs = 1000.0 / 60.0;
constexpr float SpriteSize = 0.25f;           // world units
constexpr float PixelsPerUnit = H / 10.0f;    // the Lumen camera shows 10 units of height
constexpr int WarmupFrames = 15, MeasuredFrames = 40;

using Clock = std::chrono::steady_clock;
using GlFinishFn = void (*)();

Vec2 Wander(int i, double t) {
    float fx = static_cast<float>(std::fmod(i * 0.6180339, 1.0)), fy = static_cast<float>(std::fmod(i * 0.4142135, 1.0));
    return {fx * 16 - 8 + 0.3f * std::sin(static_cast<float>(t) + i), fy * 9 - 4.5f + 0.3f * std::cos(static_cast<float>(t) * 1.3f + i)};
}

Color SpriteColor(int i) { return Color(1, 0.4f + 0.1f * (i % 5), 0.2f, 0.9f); }

/// One way of drawing N discs a frame.
class Side {
public:
    virtual ~Side() = default;
    virtual std::string Name() const = 0;
    virtual bool Prepare(int n) = 0;
    /// Moves the sprites to time `t`, draws, presents (unless told not to) and waits until
    /// the frame is done.
    virtual void Frame(double t, bool present = true) = 0;
    /// Share of the window's pixels that are not black in the last frame (-1 = unknown).
    virtual double LitShare() = 0;
    /// The warm-up is over: the frames from here on are the measured ones.
    virtual void StartMeasuring() {}
};

double LitShareOf(const std::vector<uint8_t>& rgba) {
    size_t lit = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 24) ++lit;
    return rgba.empty() ? -1 : static_cast<double>(lit) / static_cast<double>(rgba.size() / 4);
}

/// CPU time of every thread of this process so far (the rasteriser's threads included).
double ProcessCpuMs() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

/// Median wall time of a frame of `n` sprites; `cpuMs` gets the mean CPU time a frame took
/// across all threads, which a busy machine disturbs far less than the wall time.
double MedianFrameMs(Side& side, int n, double* cpuMs = nullptr) {
    if (!side.Prepare(n)) return -1;
    double t = 0;
    for (int i = 0; i < WarmupFrames; ++i) side.Frame(t += 1.0 / 60);
    side.StartMeasuring();
    std::vector<double> ms;
    const double cpuStart = ProcessCpuMs();
    for (int i = 0; i < MeasuredFrames; ++i) {
        auto start = Clock::now();
        side.Frame(t += 1.0 / 60);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (cpuMs) *cpuMs = (ProcessCpuMs() - cpuStart) / MeasuredFrames;
    return bench::Percentile(ms, 0.5);
}

/// One size alone, for profiling: median wall and CPU time per frame over ten runs.
void TimeOneSize(Side& side, int n) {
    std::vector<double> ms, cpu;
    for (int i = 0; i < 10; ++i) {
        double c = 0;
        ms.push_back(MedianFrameMs(side, n, &c));
        cpu.push_back(c);
    }
    std::printf("%s, %d sprites: median frame %.2f ms, CPU %.2f ms per frame (all threads)\n", side.Name().c_str(), n,
                bench::Percentile(ms, 0.5), bench::Percentile(cpu, 0.5));
}

/// The largest N whose median frame fits in 16.7 ms (doubling, then bisection to ~2 %).
int SpritesPerFrame(Side& side) {
    int lo = 0, hi = 1000;
    for (;;) {
        double ms = MedianFrameMs(side, hi);
        if (ms < 0) return -1;
        if (ms > FrameBudgetMs || hi >= (1 << 22)) break;
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > std::max(lo / 50, 16)) {
        int mid = lo + (hi - lo) / 2;
        double ms = MedianFrameMs(side, mid);
        if (ms < 0) return -1;
        (ms <= FrameBudgetMs ? lo : hi) = mid;
    }
    return lo;
}

// ---- Lumen ----------------------------------------------------------------------------------

class LumenSide : public Side {
public:
    /// `driverOnly`: every batch goes to the GL driver, even where the engine would draw it.
    explicit LumenSide(DesktopPlatform& platform, bool driverOnly = false)
        : platform_(platform), finish_(reinterpret_cast<GlFinishFn>(SDL_GL_GetProcAddress("glFinish"))),
          driverOnly_(driverOnly) {}
    ~LumenSide() override { Drop(); }
    std::string Name() const override { return "lumen"; }

    bool Prepare(int n) override {
        Drop();
        engine_ = std::make_unique<Engine>();
        Renderer& renderer = engine_->Service<Renderer>();
        renderer.AttachDevice(platform_.CreateRenderDevice());
        if (!renderer.HasGpu()) return false;
        if (driverOnly_)
            if (auto* gl = dynamic_cast<GlRenderDevice*>(&renderer.device())) gl->SetSoftDiscsFrom(0);
        Scene& scene = engine_->scenes().PersistentScene();
        scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 5;
        for (int i = 0; i < n; ++i) {
            auto& sr = scene.CreateObject("Sprite").AddComponent<SpriteRenderer>();
            sr.shape = SpriteShape::Circle;
            sr.size = {SpriteSize, SpriteSize};
            sr.color = SpriteColor(i);
            moving_.push_back(&sr.transform());
        }
        return true;
    }
    void Frame(double t, bool present) override {
        const auto start = Clock::now();
        for (size_t i = 0; i < moving_.size(); ++i) moving_[i]->localPosition = Wander(static_cast<int>(i), t);
        Renderer& renderer = engine_->Service<Renderer>();
        renderer.Render(W, H);
        const auto drawn = Clock::now();
        if (present) platform_.Present();
        finish_();
        if (measuring_) {
            callingMs_ += std::chrono::duration<double, std::milli>(drawn - start).count();
            waitingMs_ += std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
            ++measured_;
        }
    }
    void StartMeasuring() override { measuring_ = true; }
    /// Where the measured frames' wall time went: the calling thread's own work (moving the
    /// sprites, the engine, the driver's vertex work and binning) and the wait for the raster
    /// threads at the end of the frame.
    void PrintSplit() const {
        if (measured_ > 0)
            std::printf("  calling thread %.2f ms, waiting for the rasteriser %.2f ms per frame\n", callingMs_ / measured_,
                        waitingMs_ / measured_);
    }
    double LitShare() override {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        return engine_->Service<Renderer>().ReadPixels(rgba, w, h) ? LitShareOf(rgba) : -1;
    }
    uint32_t DrawCalls() { return engine_->Service<Renderer>().stats().worldDrawCalls; }
    /// Who drew the discs: the GL driver, or the engine's own rasteriser on a software driver.
    const char* DrawnBy() {
        auto* gl = dynamic_cast<GlRenderDevice*>(&engine_->Service<Renderer>().device());
        return gl && gl->SoftDiscsDrawn() > 0 ? "the engine's own disc rasteriser" : "the GL driver";
    }

private:
    void Drop() {
        if (engine_) engine_->Service<Renderer>().DetachDevice();
        engine_.reset();
        moving_.clear();
        measuring_ = false;
    }
    DesktopPlatform& platform_;
    GlFinishFn finish_;
    bool driverOnly_;
    std::unique_ptr<Engine> engine_;
    std::vector<Transform*> moving_;
    bool measuring_ = false;
    double callingMs_ = 0, waitingMs_ = 0;
    int measured_ = 0;
};

// ---- SDL_Renderer ---------------------------------------------------------------------------

class SdlSide : public Side {
public:
    SdlSide(int driverIndex, std::string driver, bool geometry)
        : index_(driverIndex), driver_(std::move(driver)), geometry_(geometry) {}
    ~SdlSide() override { Close(); }
    std::string Name() const override { return driver_ + (geometry_ ? " RenderGeometry" : " RenderCopy"); }

    bool Open() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        const bool gl = driver_.rfind("opengl", 0) == 0;
        window_ = SDL_CreateWindow("peer", 0, 0, W, H, SDL_WINDOW_HIDDEN | (gl ? SDL_WINDOW_OPENGL : 0));
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, index_, 0);
        if (!renderer_) return false;
        if (gl) finish_ = reinterpret_cast<GlFinishFn>(SDL_GL_GetProcAddress("glFinish"));
        // A soft-edged white disc, tinted per sprite: the closest SDL gets to a round sprite.
        constexpr int S = 32;
        disc_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, S, S);
        std::vector<uint32_t> px(S * S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float d = std::hypot(x - (S - 1) * 0.5f, y - (S - 1) * 0.5f);
                auto a = static_cast<uint32_t>(std::clamp(S * 0.5f - d, 0.0f, 1.0f) * 255);
                px[y * S + x] = (a << 24) | 0xffffff;
            }
        SDL_UpdateTexture(disc_, nullptr, px.data(), S * 4);
        SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
        return true;
    }
    bool Prepare(int n) override {
        n_ = n;
        vertices_.resize(static_cast<size_t>(n) * 4);
        indices_.resize(static_cast<size_t>(n) * 6);
        for (int q = 0; q < n; ++q) {
            int* o = &indices_[static_cast<size_t>(q) * 6];
            o[0] = q * 4; o[1] = q * 4 + 1; o[2] = q * 4 + 2; o[3] = q * 4 + 2; o[4] = q * 4 + 1; o[5] = q * 4 + 3;
        }
        return renderer_ != nullptr;
    }
    void Frame(double t, bool present) override {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const float px = SpriteSize * PixelsPerUnit;
        for (int i = 0; i < n_; ++i) {
            Vec2 p = Wander(i, t);
            const float x = W * 0.5f + p.x * PixelsPerUnit - px * 0.5f, y = H * 0.5f - p.y * PixelsPerUnit - px * 0.5f;
            const Color c = SpriteColor(i);
            const SDL_Color col{255, static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255)};
            if (geometry_) {
                SDL_Vertex* v = &vertices_[static_cast<size_t>(i) * 4];
                for (int k = 0; k < 4; ++k) {
                    const float u = k & 1 ? 1.0f : 0.0f, w = k & 2 ? 1.0f : 0.0f;
                    v[k] = SDL_Vertex{{x + u * px, y + w * px}, col, {u, w}};
                }
            } else {
                SDL_FRect rect{x, y, px, px};
                SDL_SetTextureColorMod(disc_, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(disc_, col.a);
                SDL_RenderCopyF(renderer_, disc_, nullptr, &rect);
            }
        }
        if (geometry_)
            SDL_RenderGeometry(renderer_, disc_, vertices_.data(), n_ * 4, indices_.data(), n_ * 6);
        if (present) SDL_RenderPresent(renderer_);
        else SDL_RenderFlush(renderer_);
        if (finish_) finish_();
    }
    double LitShare() override {
        std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4);
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), W * 4) == 0 ? LitShareOf(rgba)
                                                                                                          : -1;
    }

private:
    void Close() {
        if (disc_) SDL_DestroyTexture(disc_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        disc_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    int index_;
    std::string driver_;
    bool geometry_;
    int n_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* disc_ = nullptr;
    GlFinishFn finish_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

/// Draws one frame of `n` sprites without presenting it and reads back its lit share, so the
/// two sides can be checked for drawing the same thing.
double CheckedLitShare(Side& side, int n) {
    if (!side.Prepare(n)) return -1;
    side.Frame(1.0, false);
    return side.LitShare();
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Warning);
    auto platform = OpenBenchWindow(W, H);
    if (!platform) {
        std::fprintf(stderr, "RenderBench: no GL window (set SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    if (argc > 2 && std::strcmp(argv[1], "--lumen") == 0) {  // one size only, for profiling
        LumenSide side(*platform, argc > 3 && std::strcmp(argv[3], "driver") == 0);
        TimeOneSize(side, std::atoi(argv[2]));
        side.PrintSplit();
        std::printf("  drawn by %s\n", side.DrawnBy());
        return 0;
    }
    if (argc > 3 && std::strcmp(argv[1], "--peer") == 0) {  // one SDL driver and size only, for profiling
        platform.reset();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
        const bool geometry = argc > 4 && std::strcmp(argv[4], "geometry") == 0;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) != 0 || std::strcmp(info.name, argv[2]) != 0) continue;
            SdlSide side(i, info.name, geometry);
            if (!side.Open()) return 1;
            TimeOneSize(side, std::atoi(argv[3]));
        }
        SDL_Quit();
        return 0;
    }
    const int checkN = 2000;
    int lumen = 0;
    double lumenLit = -1;
    {
        LumenSide side(*platform);
        lumen = SpritesPerFrame(side);
        // At that size the discs may be drawn by the engine rather than the driver: check that
        // both draw the same picture there too.
        const double ownLit = CheckedLitShare(side, lumen);
        const uint32_t calls = side.DrawCalls();
        const char* drawnBy = side.DrawnBy();
        double driverLit = -1;
        {
            LumenSide driver(*platform, true);
            driverLit = CheckedLitShare(driver, lumen);
        }
        lumenLit = CheckedLitShare(side, checkN);
        std::printf("lumen: %d sprites per 60 Hz frame (%u world draw calls, drawn by %s; lit share %.4f, by the "
                    "GL driver %.4f)\n",
                    lumen, calls, drawnBy, ownLit, driverLit);
    }
    platform.reset();

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "RenderBench: no SDL video: %s\n", SDL_GetError());
        return 1;
    }
    int best = 0;
    std::string bestName;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        for (bool geometry : {false, true}) {
            SdlSide side(i, info.name, geometry);
            if (!side.Open()) {
                std::printf("peer %s: not available here (%s)\n", side.Name().c_str(), SDL_GetError());
                continue;
            }
            int n = SpritesPerFrame(side);
            double lit = CheckedLitShare(side, checkN);
            std::printf("peer %s: %d sprites per 60 Hz frame (lit share at %d: %.4f, lumen %.4f)\n", side.Name().c_str(), n,
                        checkN, lit, lumenLit);
            if (n > best) {
                best = n;
                bestName = side.Name();
            }
        }
    }
    std::printf("best peer: SDL_Renderer %s, batched\n", bestName.c_str());
    bench::PrintCompare("sprites-per-60hz-frame", lumen, best, best > 0 ? static_cast<double>(lumen) / best : 0, 3.0);
    SDL_Quit();
    return 0;
}
