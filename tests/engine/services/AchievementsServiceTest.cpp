/*
 * Drives the achievements service through two promises: one unlock announcement per achievement,
 * and progress that outlives the object holding it. List() supplies the definitions, an EventBus
 * subscriber collects the unlocks, and TempFolder gives the persistence test a real directory. In
 * that test a new service runs Open, LoadList and LoadProgress in that order before its state is
 * read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/events/EventBus.h"
#include "engine/services/AchievementsService.h"

namespace lumen {
namespace {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("lumen-ach-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Addresses can recur between runs, so a folder left by a killed run could have the same
        // name and feed old progress into the test.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

std::vector<AchievementDefinition> List() {
    return {{"UNLOCK_SURVIVAL_MODE", "Survivor", "Complete 5 levels", 250, 5},
            {"FIRST_MOVE", "First steps", "Move once", 0, 1}};
}

TEST(AchievementsService, UnlocksOnceAtItsTargetAndAnnouncesIt) {
    EventBus bus;
    std::vector<std::string> unlocked;
    bus.Subscribe<AchievementUnlockedEvent>([&](const AchievementUnlockedEvent& e) {
        unlocked.push_back(e.achievement.definition.identifier);
    });
    AchievementsService service(&bus);
    service.LoadList(List());
    // The target is 5, so four single steps must stay silent. The fifth unlocks, and the sixth
    // neither announces again nor lifts progress past 5.
    for (int i = 0; i < 4; ++i) service.AddProgress("UNLOCK_SURVIVAL_MODE", 1);
    EXPECT_TRUE(unlocked.empty());
    service.AddProgress("UNLOCK_SURVIVAL_MODE", 1);
    service.AddProgress("UNLOCK_SURVIVAL_MODE", 1);
    service.AddProgress("NOT_LISTED", 1);
    EXPECT_EQ(unlocked, std::vector<std::string>{"UNLOCK_SURVIVAL_MODE"});
    EXPECT_EQ(service.Find("UNLOCK_SURVIVAL_MODE")->progress, 5);
}

TEST(AchievementsService, ProgressSurvivesARestartAndResetClearsIt) {
    TempFolder dir;
    {
        AchievementsService service;
        service.Open(dir.path.string());
        service.LoadList(List());
        service.AddProgress("UNLOCK_SURVIVAL_MODE", 3);
        service.AddProgress("FIRST_MOVE", 1);
        service.Save();
    }
    AchievementsService again;
    again.Open(dir.path.string());
    again.LoadList(List());
    again.LoadProgress();
    EXPECT_EQ(again.Find("UNLOCK_SURVIVAL_MODE")->progress, 3);
    EXPECT_TRUE(again.Find("FIRST_MOVE")->unlocked);
    // No Save() follows, yet the third service reads cleared state: the reset has to reach the
    // disk by itself.
    again.ResetAll();
    AchievementsService third;
    third.Open(dir.path.string());
    third.LoadList(List());
    third.LoadProgress();
    EXPECT_EQ(third.Find("UNLOCK_SURVIVAL_MODE")->progress, 0);
    EXPECT_FALSE(third.Find("FIRST_MOVE")->unlocked);
}

}  // namespace
}  // namespace lumen
