/*
 * Checks the run state of a level: its starting values, the queries derived from the current
 * GameState, and the flag that records an enemy spawn. A fresh object is already playing, without
 * a call to ChangeGameState.
 */
#include <gtest/gtest.h>

#include "game/core/LevelStates.h"

namespace lumen {
namespace {

TEST(LevelStates, FreshState) {
    LevelStates s;
    EXPECT_TRUE(s.IsGamePlaying());
    EXPECT_FALSE(s.IsGameFinished());
    EXPECT_FALSE(s.IsGamePausing());
    EXPECT_FALSE(s.isSpawnedEnemy());
    EXPECT_EQ(s.starTaken, 0);
    EXPECT_EQ(s.wavePassed, 0);
    EXPECT_EQ(s.spawnerPassed, 0);
    EXPECT_EQ(s.questValueTaken, 0);
    EXPECT_FLOAT_EQ(s.arenaRadius, 4);
    EXPECT_FLOAT_EQ(s.EnemyScaleSpeed, 1);
    EXPECT_FLOAT_EQ(s.survivalSpeedRate, 1);
    EXPECT_EQ(s.survivalAliveMiliseconds, 0);
    EXPECT_EQ(s.survivalLevelWaveTimeRemaining, 1);
}

TEST(LevelStates, StateQueriesByState) {
    struct Case {
        GameState state;
        bool playing, finished, pausing;
    };
    // Exactly one query is true in each state, and Win and Fail both count as finished. A new
    // state needs a row here to settle which query it answers to.
    const Case cases[] = {{GameState::Pausing, false, false, true},
                          {GameState::Playing, true, false, false},
                          {GameState::Win, false, true, false},
                          {GameState::Fail, false, true, false}};
    for (const Case& c : cases) {
        LevelStates s;
        s.ChangeGameState(c.state);
        EXPECT_EQ(s.CurrentState(), c.state);
        EXPECT_EQ(s.IsGamePlaying(), c.playing) << ToString(c.state);
        EXPECT_EQ(s.IsGameFinished(), c.finished) << ToString(c.state);
        EXPECT_EQ(s.IsGamePausing(), c.pausing) << ToString(c.state);
    }
}

TEST(LevelStates, SpawnFlagStaysSet) {
    LevelStates s;
    s.NotifySpawnEnemy();
    // Pausing and resuming must not clear the flag, and a second notification must not toggle it
    // back.
    s.ChangeGameState(GameState::Pausing);
    s.ChangeGameState(GameState::Playing);
    s.NotifySpawnEnemy();
    EXPECT_TRUE(s.isSpawnedEnemy());
}

}  // namespace
}  // namespace lumen
