#include "app/lib/Runners.h"

#include <cstdio>
#include <future>
#include <string>

#include "app/lib/GameApp.h"
#include "app/lib/LevelReport.h"
#include "app/lib/RunTape.h"
#include "app/lib/WindowPlacement.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/InputLog.h"
#include "engine/platform/PlaybackPlatform.h"
#include "engine/platform/sdl/DesktopAudioOutput.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "engine/platform/sdl/DesktopUrl.h"
#include "engine/render/Renderer.h"
#include "game/play/AutoPilot.h"
#include "game/play/PilotGrade.h"

namespace lumen {
namespace {

// With --bot every level scene gets the autopilot, restarts and next levels included.
void InstallBot(GameApp& app, const Options& options) {
    if (!options.bot) return;
    const PilotGrade* grade = PilotGrade::Find(options.grade);
    Engine* engine = &app.engine();
    const uint64_t seed = app.seed();
    app.engine().scenes().onSceneLoaded = [grade, engine, seed](Scene& scene) {
        if (scene.name() != "Level" && scene.name() != "Survival") return;
        Prefab bot{"GO_AutoPilot", [grade, engine, seed](GameObject& root) {
                       AutoPilot& pilot = root.AddComponent<AutoPilot>();
                       if (!grade || grade->IsPerfect()) return;
                       // A person reacts in real time, whatever the game clock does.
                       auto filter = std::make_shared<PilotGradeFilter>(*grade, seed);
                       pilot.steeringFilter = [filter, engine](Vec2 steer) {
                           return filter->Apply(steer, engine->time().realtime);
                       };
                   }};
        scene.Instantiate(bot, nullptr, &scene.container());
    };
}

bool LoadStartScene(GameApp& app, const Options& options) {
    InstallBot(app, options);
    const std::string scene = app.StartScene();
    if (!app.engine().scenes().LoadSceneNow(scene)) {
        std::fprintf(stderr, "lumen: there is no scene \"%s\"\n", scene.c_str());
        return false;
    }
    return true;
}

int FinishTape(RunTape& tape) {
    std::string error;
    if (tape.Finish(error)) return 0;
    std::fprintf(stderr, "lumen: %s\n", error.c_str());
    return 1;
}

}  // namespace

int RunGame(GameApp& app, const Options& options, const InputLog* replay) {
    if (!options.headless) return RunWindowed(app, options, replay);
    std::string error;
    if (!app.Boot(error)) {
        std::fprintf(stderr, "%s", error.c_str());
        return 1;
    }
    return RunHeadless(app, options, replay);
}

int RunHeadless(GameApp& app, const Options& options, const InputLog* replay) {
    Engine& engine = app.engine();
    RunTape tape(app, options, replay);  // before the start scene can touch the save
    if (!LoadStartScene(app, options)) return 1;
    LevelReport report(engine, options);
    const double limit = options.seconds > 0 ? options.seconds : report.DefaultTimeLimit();
    const long maxSteps =
        tape.Replaying() ? static_cast<long>(tape.ReplaySteps()) : static_cast<long>(limit / Time::FixedStep + 0.5);
    for (long step = 0; step < maxSteps && !engine.input().QuitRequested(); ++step) {
        report.BeforeStep();
        engine.Step();
        if (report.Finished()) break;
    }
    if (options.level > 0 || report.IsLevelScene()) std::printf("%s\n", report.ResultLine().c_str());
    return FinishTape(tape);
}

int RunWindowed(GameApp& app, const Options& options, const InputLog* replay) {
    std::string error;
    if (!app.OpenDataFolder(error)) {  // first: a second copy stops before it opens a window
        std::fprintf(stderr, "%s", error.c_str());
        return 1;
    }
    // Opening the window loads the GL driver, which takes about as long as loading the
    // content; neither needs the other, so the content loads on a thread meanwhile.
    std::string bootError;
    std::future<bool> booted = std::async(std::launch::async, [&app, &bootError] { return app.Boot(bootError); });
    DesktopOptions sdl;
    sdl.hidden = !options.screenshot.empty();
    // A screenshot or a replay is a fixed picture: it neither uses nor changes the remembered window.
    const bool remember = options.screenshot.empty() && !replay;
    const WindowPlacement placement =
        WindowPlacement::Choose(remember ? WindowPlacement::Load(app.dataDir()) : WindowPlacement{}, options);
    sdl.width = placement.width;
    sdl.height = placement.height;
    sdl.fullscreen = placement.fullscreen && !sdl.hidden;
    if (replay && !replay->records.empty()) {
        // The world plays at the recorded screen size (its layout is part of the run), so the
        // window takes that size and keeps it.
        sdl.width = replay->records.front().screen.width;
        sdl.height = replay->records.front().screen.height;
        sdl.fullscreen = false;
        sdl.resizable = false;
    }
    auto window = DesktopPlatform::Create(sdl, &error);
    if (!booted.get()) {
        std::fprintf(stderr, "%s", bootError.c_str());
        return 1;
    }
    if (!window) {
        std::fprintf(stderr, "lumen: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    window->SetVsync(app.display().vsync);  // a display setting, known once booted
    Engine& engine = app.engine();
    // A replay's input comes from its record; of the window's events only a quit counts.
    std::unique_ptr<Platform> playback = replay ? std::make_unique<PlaybackPlatform>(*window) : nullptr;
    Platform& platform = playback ? *playback : *window;
    if (options.screenshot.empty()) {
        auto output = std::make_unique<DesktopAudioOutput>();
        engine.Service<SoundManager>().SetOutput(std::move(output));
    }
    app.haptics().SetBackend([p = window.get()](const std::vector<HapticPulse>& pulses) {
        int ms = 0;
        float strength = 0;
        for (auto& pulse : pulses) {
            ms += pulse.milliseconds;
            strength = std::max(strength, pulse.strength);
        }
        p->Rumble(strength, strength, ms);
    });
    app.urls().SetBackend(OpenUrlInBrowser);
    Renderer& renderer = engine.Service<Renderer>();
    renderer.AttachDevice(window->CreateRenderDevice());
    RunTape tape(app, options, replay);  // before the start scene can touch the save
    if (!LoadStartScene(app, options)) return 1;

    LevelReport report(engine, options);
    LoopOptions loop;
    loop.frameCap = app.display().targetFrameRate;
    bool shotOk = true;
    if (!options.screenshot.empty()) {
        loop.fixedFrames = true;
        loop.frameCap = 0;
        loop.maxFrames = options.frames;
        loop.onFrameDrawn = [&](long frame) {
            if (frame + 1 == options.frames) shotOk = renderer.SaveScreenshot(options.screenshot);
        };
    }
    // The start-up benchmark waits for this line: logged once the frame is up, not after the
    // frame cap's wait that follows.
    loop.onFramePresented = [](long frame) {
        if (frame == 0) Log::Info("first frame presented");
    };
    if (options.seconds > 0) loop.maxWorldSeconds = options.seconds;
    if (tape.Replaying()) loop.maxWorldSeconds = static_cast<double>(tape.ReplaySteps()) * Time::FixedStep;
    FrameLoop frames(platform, engine, &renderer, loop);
    while (frames.RunFrame()) {
        if (options.level > 0 && report.Finished() && options.screenshot.empty() && options.seconds > 0) break;
    }
    if (remember) {
        WindowPlacement last;
        window->WindowSize(last.width, last.height);
        last.fullscreen = window->IsFullscreen();
        if (!last.Save(app.dataDir())) Log::Warning("cannot remember the window size in " + app.dataDir());
    }
    engine.Service<SoundManager>().SetOutput(nullptr);
    renderer.DetachDevice();
    if (!options.screenshot.empty()) {
        if (!shotOk) return 1;
        std::printf("screenshot: %s (%d frames)\n", options.screenshot.c_str(), options.frames);
    }
    if (options.level > 0) std::printf("%s\n", report.ResultLine().c_str());
    return FinishTape(tape);
}

}  // namespace lumen
