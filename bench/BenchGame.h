/*
 * Ties a whole game instance to one object's lifetime: constructing BenchGame boots the app, and
 * destroying it removes what the run wrote. With a bot, the hook on scene loading is set after
 * boot and checks the scene's name, so a level must be loaded after construction to be steered.
 * BusiestLevel only builds data; the caller puts it into the game's level list before loading the
 * scene.
 */
#pragma once
// The real game, booted headless for the level benchmarks: content, save data in a temporary
// folder, optionally the autopilot in every level scene.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/lib/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/LevelDataModel.h"
#include "game/play/AutoPilot.h"

namespace lumen::bench {

/// A level that never ends, with endless spawners of every enemy variant all round the rim.
inline std::shared_ptr<LevelDataModel> BusiestLevel() {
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
        // Five waves of four spawners share the circle in 18 degree steps without overlap: wave 2,
        // spawner 3 gives 18 * 11 = 198, and the last one 342.
        for (int s = 0; s < 4; ++s) wave->spawners->push_back({0.1f * s, 18.0f * (w * 4 + s)});
        level->waveTimings->push_back(wave);
    }
    return level;
}

inline void AddAutoPilot(Scene& s) {
    s.Instantiate(Prefab{"GO_AutoPilot", [](GameObject& r) { r.AddComponent<AutoPilot>(); }}, nullptr, &s.container());
}

struct BenchGame {
    std::filesystem::path data;
    std::unique_ptr<GameApp> app;
    explicit BenchGame(bool bot = true, bool headless = true) {
        Log::SetConsoleLevel(LogLevel::Off);
        // The process id keeps parallel runs apart; two instances alive in one process would share
        // this folder.
        data = std::filesystem::temp_directory_path() / ("lumen-bench-" + std::to_string(::getpid()));
        Options o;
        o.headless = headless;
        o.dataDir = data.string();
        o.contentDir = LUMEN_SOURCE_CONTENT_DIR;
        o.seed = 9;
        app = std::make_unique<GameApp>(o);
        std::string error;
        if (!app->Boot(error)) throw std::runtime_error(error);
        if (bot) app->engine().scenes().onSceneLoaded = [](Scene& s) {
            if (s.name() == "Level") AddAutoPilot(s);
        };
    }
    ~BenchGame() {
        // Members are destroyed only after this body, so without the reset the app would still be
        // alive while its folder is deleted.
        app.reset();
        std::filesystem::remove_all(data);
    }
    Engine& engine() { return app->engine(); }
};

}  // namespace lumen::bench
