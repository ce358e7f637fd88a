/*
 * Makes saves fail while a level is being played and checks that the player is told once: the
 * notice shows, goes away by itself and stays hidden at the next failure, which is still logged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameSaver.h"
#include "game/ui/SaveFailedNotice.h"
#include "tests/scenario/LevelScenarioFixture.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

TEST_F(LevelScenario, AFailedSaveIsToldOnceWithoutStoppingPlay) {
    Play(1);
    auto* notice = engine().scenes().PersistentScene().FindObjectOfType<SaveFailedNotice>(true);
    ASSERT_NE(notice, nullptr);
    CanvasGroup* group = notice->group.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);

    // A folder where the save file goes: every write from now on fails.
    const fs::path file = dataDir / GameSaver::FILE_NAME;
    // The old file has to go first, as create_directories fails where a plain file stands; the
    // child then keeps the folder from being empty.
    fs::remove(file);
    fs::create_directories(file / "in-the-way");
    LogCapture log;
    GameSaver::ChangeScore(10);
    EXPECT_TRUE(notice->IsShowing());
    engine().StepSeconds(1.0f);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(states().CurrentState(), GameState::Playing) << "play goes on";

    engine().StepSeconds(4.0f);
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_EQ(group->alpha, 0);
    GameSaver::ChangeScore(10);  // fails again: logged, not shown again
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_GE(log.Count(LogLevel::Error), 2);
    fs::remove_all(file);
}

}  // namespace
}  // namespace lumen
