// The browser entry point. The page passes its URL parameters as arguments (the shell keeps
// only level, scene, bot, idle, seed, seconds and headless). The save folder is loaded from
// IndexedDB before the game boots, because the record is read during boot.
//
// For tests and benchmarks the page exposes lumen_web_state(): a JSON object with the scene,
// the level's state, frame and step counts, the time the clock dropped, the storage state,
// the saved pairs and, after a headless run, its result line.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/CommandLine.h"
#include "app/lib/GameApp.h"
#include "app/lib/LevelReport.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/web/WebAudioOutput.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelStates.h"
#include "game/play/AutoPilot.h"

namespace lumen {
namespace {

constexpr const char* kSaveFolder = "/save";
constexpr const char* kContentFolder = "/assets";
constexpr double kHeadlessSliceSeconds = 0.012;  // per animation frame, so the page stays responsive

struct WebRun {
    Options options;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<WebPlatform> platform;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<LevelReport> report;
    long headlessSteps = 0, headlessLimit = 0;
    size_t clipsMade = 0;
    std::string result;
    bool finished = false;
};

WebRun* run = nullptr;

// clang-format off
EM_JS(void, lumen_web_page_event, (const char* kind, const char* text), {
    var k = UTF8ToString(kind), t = UTF8ToString(text);
    if (Module.lumenPage) Module.lumenPage(k, t);
});

EM_JS(void, lumen_web_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

EM_JS(int, lumen_web_open_url, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener");
    return w ? 1 : 0;
});
// clang-format on

void PageEvent(const std::string& kind, const std::string& text = {}) { lumen_web_page_event(kind.c_str(), text.c_str()); }

// With the bot every level scene gets the autopilot, restarts and next levels included.
void InstallBot(GameApp& app) {
    app.engine().scenes().onSceneLoaded = [](Scene& scene) {
        if (scene.name() != "Level" && scene.name() != "Survival") return;
        Prefab bot{"GO_AutoPilot", [](GameObject& root) { root.AddComponent<AutoPilot>(); }};
        scene.Instantiate(bot, nullptr, &scene.container());
    };
}

void Finish(const std::string& result) {
    run->finished = true;
    run->result = result;
    std::printf("%s\n", result.c_str());
    PageEvent("result", result);
}

void HeadlessFrame() {
    if (run->finished) return;
    Engine& engine = run->app->engine();
    const double sliceEnd = emscripten_get_now() / 1000.0 + kHeadlessSliceSeconds;
    while (run->headlessSteps < run->headlessLimit && !engine.input().QuitRequested()) {
        run->report->BeforeStep();
        engine.Step();
        ++run->headlessSteps;
        if (run->report->Finished()) break;
        if (emscripten_get_now() / 1000.0 > sliceEnd) return;
    }
    Finish(run->report->ResultLine());
    emscripten_cancel_main_loop();
}

void WindowedFrame() {
    const bool first = run->loop->Frames() == 0;
    if (!run->loop->RunFrame()) {
        // A page cannot close its own tab: the game stops and the page says so.
        emscripten_cancel_main_loop();
        WebStorage::Sync();
        PageEvent("quit");
        return;
    }
    if (first) PageEvent("first-frame");
    // One built-in sound per frame once the page shows (Boot left them; see Start).
    constexpr auto clips = SynthClips::Names();
    if (run->clipsMade < clips.size()) run->app->engine().Service<SoundManager>().Clip(clips[run->clipsMade++]);
    if (run->options.bot && run->options.level > 0 && !run->finished && run->report->Finished())
        Finish(run->report->ResultLine());
}

// Hidden pages get no animation frames: deliver the focus loss with one step now, so the level
// pauses as on the desktop, and write the save folder out while the page still runs.
void OnHidden() {
    Engine& engine = run->app->engine();
    run->platform->PollEvents(engine.input(), engine.screen());
    engine.Step();
    WebStorage::Sync();
}

bool StartWindowed() {
    GameApp& app = *run->app;
    Engine& engine = app.engine();
    std::string error;
    run->platform = WebPlatform::Create("#canvas", &error);
    if (!run->platform) {
        PageEvent("no-webgl2", error);
        return false;
    }
    engine.Service<SoundManager>().SetOutput(std::make_unique<WebAudioOutput>());
    app.haptics().SetBackend([](const std::vector<HapticPulse>& pulses) {
        int ms = 0;
        for (const auto& pulse : pulses) ms += pulse.milliseconds;
        if (ms > 0) lumen_web_vibrate(ms);
    });
    app.urls().SetBackend([](const std::string& url) { return lumen_web_open_url(url.c_str()) != 0; });
    engine.Service<Renderer>().AttachDevice(run->platform->CreateRenderDevice());
    run->platform->onHidden = OnHidden;

    LoopOptions loop;  // the browser paces frames; steps stay at a fixed 60 Hz
    // A program the browser's GL builds on its first draw can hold a frame for 40-250 ms, much
    // more often than on a desktop driver; a step costs well under a millisecond even here, so
    // the world catches up on such a frame (up to a quarter of a second, the usual clamp)
    // instead of falling behind the clock.
    loop.maxStepsPerFrame = 15;
    if (run->options.seconds > 0) loop.maxWorldSeconds = run->options.seconds;
    run->loop = std::make_unique<FrameLoop>(*run->platform, engine, &engine.Service<Renderer>(), loop);
    emscripten_set_main_loop(WindowedFrame, 0, 0);
    return true;
}

void Start(bool kept) {
    run->app = std::make_unique<GameApp>(run->options);
    GameApp& app = *run->app;
    // Synthesizing the sounds takes a good part of start-up; audio cannot play before the first
    // touch anyway, so a page shows first and makes them over its first frames.
    app.preloadClips = run->options.headless;
    std::string error;
    if (!app.Boot(error)) {
        std::fprintf(stderr, "%s", error.c_str());
        PageEvent("error", error);
        return;
    }
    GameSaver::Store()->SetOnWritten(WebStorage::Sync);
    app.achievements().SetOnWritten(WebStorage::Sync);
    if (!kept) PageEvent("storage-unavailable");

    if (run->options.bot) InstallBot(app);
    const std::string scene = app.StartScene();
    if (!run->options.headless && !StartWindowed()) return;
    if (!app.engine().scenes().LoadSceneNow(scene)) {
        PageEvent("error", "there is no scene \"" + scene + "\"");
        emscripten_cancel_main_loop();
        return;
    }
    run->report = std::make_unique<LevelReport>(app.engine(), run->options);
    if (run->options.headless) {
        const double limit = run->options.seconds > 0 ? run->options.seconds : run->report->DefaultTimeLimit();
        run->headlessLimit = static_cast<long>(limit / Time::FixedStep + 0.5);
        emscripten_set_main_loop(HeadlessFrame, 0, 0);
    }
}

std::string GameStateName(GameState state) {
    switch (state) {
        case GameState::Pausing: return "Pausing";
        case GameState::Playing: return "Playing";
        case GameState::Win: return "Win";
        case GameState::Fail: return "Fail";
    }
    return "";
}

}  // namespace
}  // namespace lumen

extern "C" EMSCRIPTEN_KEEPALIVE const char* lumen_web_state() {
    using namespace lumen;
    static std::string text;
    nlohmann::json state;
    state["storageKept"] = WebStorage::Kept();
    state["syncs"] = WebStorage::SyncsDone();
    state["syncing"] = WebStorage::Syncing();
    if (run && run->app && run->report) {
        Engine& engine = run->app->engine();
        Scene* scene = engine.ActiveScene();
        state["scene"] = scene ? scene->name() : "";
        if (scene)
            if (auto levelStates = scene->container().ResolveShared<LevelStates>())
                state["gameState"] = GameStateName(levelStates->CurrentState());
        state["focused"] = engine.input().HasFocus();
        state["audioFrames"] = WebAudioOutput::FramesPlayed();
        state["width"] = engine.screen().width;
        state["height"] = engine.screen().height;
        if (run->loop) {
            state["frames"] = run->loop->Frames();
            state["steps"] = run->loop->Steps();
            state["droppedSeconds"] = run->loop->clock().Dropped();
        } else {
            state["steps"] = run->headlessSteps;
        }
        nlohmann::json pairs = nlohmann::json::object();
        for (const auto& [key, value] : GameSaver::Store()->AllPairs()) pairs[key] = value;
        state["save"] = pairs;
    }
    if (run && run->finished) state["result"] = run->result;
    text = state.dump();
    return text.c_str();
}

// Hands the current and every later level to the autopilot (tests, demos).
extern "C" EMSCRIPTEN_KEEPALIVE void lumen_web_start_bot() {
    using namespace lumen;
    if (!run || !run->app || run->options.bot) return;
    run->options.bot = true;
    InstallBot(*run->app);
    if (Scene* scene = run->app->engine().ActiveScene()) run->app->engine().scenes().onSceneLoaded(*scene);
}

// Where the object `name` of the active scene sits on the page: "x,y" in CSS pixels (the
// centre of its rectangle), or "" when there is no such object on a canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lumen_web_locate(const char* name) {
    using namespace lumen;
    static std::string text;
    text.clear();
    Scene* scene = run && run->app && run->platform ? run->app->engine().ActiveScene() : nullptr;
    GameObject* go = scene ? scene->Find(name) : nullptr;
    auto* rect = go ? go->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas) return text.c_str();
    const Rect r = rect->CanvasRect();
    const Vec2 css = run->platform->ToCss(canvas->CanvasToScreen(r.Center()));
    text = std::to_string(css.x) + "," + std::to_string(css.y);
    return text.c_str();
}

int main(int argc, char** argv) {
    using namespace lumen;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        PageEvent("error", parsed.error);
        return 1;
    }
    run = new WebRun;
    run->options = parsed.options;
    run->options.contentDir = kContentFolder;
    run->options.dataDir = kSaveFolder;
    if (!run->options.logLevel.empty()) Log::SetConsoleLevel(Log::ParseLevel(run->options.logLevel, LogLevel::Warning));
    else if (run->options.headless) Log::SetConsoleLevel(LogLevel::Error);
    WebStorage::Mount(kSaveFolder, Start);
    return 0;  // the page keeps running: the storage load and the frames call back
}
