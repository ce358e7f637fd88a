#pragma once
// Boots the whole game headless on the shipped content with a fresh data folder and loads a
// campaign level, as `lumen --headless --level N` does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/lib/GameApp.h"
#include "engine/core/Engine.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelStates.h"

namespace lumen {

class LevelScenario : public ::testing::Test {
protected:
    std::filesystem::path dataDir;
    std::unique_ptr<GameApp> app;

    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("lumen-level-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(dataDir);
    }

    /// Boots and loads level `n`; `seed` fixes every random draw.
    void Play(int n, uint64_t seed = 5) {
        Options o;
        o.headless = true;
        o.dataDir = dataDir.string();
        o.contentDir = LUMEN_TEST_CONTENT_DIR;
        o.seed = seed;
        o.level = n;
        app = std::make_unique<GameApp>(o);
        std::string error;
        ASSERT_TRUE(app->Boot(error)) << error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("Level"));
    }

    Engine& engine() { return app->engine(); }
    Scene& scene() { return *engine().ActiveScene(); }
    LevelStates& states() { return *scene().container().ResolveShared<LevelStates>(); }
    void Publish(GameEventType type) { engine().bus().Publish(MyGameEvent(type)); }
    /// Steps until `done` holds or `seconds` of real time have passed; true when it held.
    template <class Fn>
    bool StepUntil(Fn done, float seconds) {
        const int steps = static_cast<int>(seconds * 60);
        for (int i = 0; i < steps; ++i) {
            if (done()) return true;
            engine().Step();
        }
        return done();
    }
};

}  // namespace lumen
