#pragma once
// An engine with an achievements service bound in the project container and the saved record
// in a scratch folder (its bus is the engine's, so score events can be watched).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/AchievementsService.h"
#include "game/core/GameSaver.h"

namespace lumen::achievementtest {

class AchievementWorld : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("lumen_achievements_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GameSaver::Shutdown();
        GameSaver::Open(dir.string(), &engine.bus());
        GameSaver::Load();
        service.SetBus(&engine.bus());
        service.Open(dir.string());
        engine.projectContainer().BindRef(service);
    }
    void TearDown() override {
        GameSaver::Shutdown();
        std::filesystem::remove_all(dir);
    }
    Scene& scene() { return engine.scenes().PersistentScene(); }

    std::filesystem::path dir;
    Engine engine;
    AchievementsService service;
};

}  // namespace lumen::achievementtest
