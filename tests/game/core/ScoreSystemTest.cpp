/*
 * Checks the points paid for a level and for a survival run, both as totals and as the parts they
 * are summed from. A replay of a completed level loses the level bonus and half the spawner rate,
 * while stars keep their full value.
 */
#include <gtest/gtest.h>

#include "game/core/LevelDataModel.h"
#include "game/core/ScoreSystem.h"

namespace lumen {
namespace {

TEST(ScoreSystem, LevelBonusesFirstTimeAndOnAReplay) {
    LevelDataModel level;
    level.levelBonus = 50;
    struct Case {
        int spawners, stars;
        bool completedBefore;
        int total;
    };
    const Case cases[] = {
        {12, 2, false, 1290},  // 50 + 12*20 + 2*500
        {12, 2, true, 1120},   // 0 + 12*10 + 2*500
        {0, 0, false, 50},
        {0, 0, true, 0},
        {3, 0, true, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.spawners << " spawners, " << c.stars << " stars, replay "
                                          << c.completedBefore);
        EXPECT_EQ(ScoreSystem::levelTotalBonus(level, c.spawners, c.stars, c.completedBefore), c.total);
    }
}

TEST(ScoreSystem, PartsOfTheLevelBonus) {
    LevelDataModel level;
    level.levelBonus = 50;
    EXPECT_EQ(ScoreSystem::levelBonus(level, false), 50);
    EXPECT_EQ(ScoreSystem::levelBonus(level, true), 0);
    // The flag means completed before: three spawners pay 10 each on a replay and 20 each the
    // first time.
    EXPECT_EQ(ScoreSystem::spawnerPassedBonus(3, true), 30);
    EXPECT_EQ(ScoreSystem::spawnerPassedBonus(3, false), 60);
    EXPECT_EQ(ScoreSystem::starTakenBonus(2, true), ScoreSystem::starTakenBonus(2, false));
}

TEST(ScoreSystem, SurvivalRunBonus) {
    // Forty spawners at 5 each give 200, and the second argument of 1 adds the other 500.
    EXPECT_EQ(ScoreSystem::survivalTotalBonus(40, 1), 700);
    EXPECT_EQ(ScoreSystem::survivalSpawnerPassedBonus(40), 200);
    EXPECT_EQ(ScoreSystem::survivalTotalBonus(0, 0), 0);
}

}  // namespace
}  // namespace lumen
