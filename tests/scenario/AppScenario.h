#pragma once
// Boots the whole game headless on the shipped content with a data folder of its own, as
// `lumen --headless` does, and drives it step by step the way a player's frames would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/lib/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

namespace lumen {

class AppScenario : public ::testing::Test {
protected:
    std::filesystem::path dataDir;
    std::unique_ptr<GameApp> app;

    /// A fresh data folder named after the test, so tests running side by side never share one.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests' names
        dataDir = std::filesystem::temp_directory_path() / ("lumen-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(dataDir);
    }
    /// Starts the app (again) on the same data folder, as a restart does; `level` is --level.
    void Boot(uint64_t seed, int level = 0) {
        app.reset();
        Options o;
        o.headless = true;
        o.dataDir = dataDir.string();
        o.contentDir = LUMEN_TEST_CONTENT_DIR;
        o.seed = seed;
        o.level = level;
        app = std::make_unique<GameApp>(o);
        std::string error;
        ASSERT_TRUE(app->Boot(error)) << error;
    }

    Engine& engine() { return app->engine(); }
    Scene& scene() { return *engine().ActiveScene(); }
    std::string SceneName() { return engine().ActiveScene() ? scene().name() : ""; }
    /// Loads `name` and runs its first step, so its buttons are wired.
    void Open(const std::string& name) {
        ASSERT_TRUE(engine().scenes().LoadSceneNow(name));
        engine().Step();
    }
    /// Steps until `done` holds or `seconds` of play have passed; true when it held.
    template <class Fn>
    bool StepUntil(Fn done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (done()) return true;
            engine().Step();
        }
        return done();
    }
    /// Steps until `name` is the active scene, then once more (or `settleSeconds`) so it has started.
    bool WaitForScene(const std::string& name, float seconds = 3, float settleSeconds = 0) {
        if (!StepUntil([&] { return SceneName() == name; }, seconds)) return false;
        if (settleSeconds > 0)
            engine().StepSeconds(settleSeconds);
        else
            engine().Step();
        return SceneName() == name;
    }
    template <class T>
    T* On(const std::string& name) {
        GameObject* go = scene().Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Press(const std::string& name) {
        Button* b = On<Button>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->Submit()) << name;
    }
    /// A key pressed for one step and released the next.
    void Key(const std::string& key) {
        engine().input().PushKey({key, true});
        engine().Step();
        engine().input().PushKey({key, false});
        engine().Step();
    }
};

}  // namespace lumen
