/*
 * Multiplies counts of spawners and bounties by fixed rates and sums the parts; no state is kept
 * between calls.
 */
#include "game/core/ScoreSystem.h"

#include "game/core/LevelDataModel.h"

namespace lumen {

int ScoreSystem::levelBonus(const LevelDataModel& levelDataModel, bool isCompletedInPast) {
    return isCompletedInPast ? 0 : levelDataModel.levelBonus;
}

int ScoreSystem::spawnerPassedBonus(int spawnerPassed, bool isCompletedInPast) {
    // The rate is halved before multiplying: 3 spawners pay 3 * 20 = 60 the first time and 3 * 10
    // = 30 on a replay.
    return spawnerPassed * (isCompletedInPast ? SPAWNER_VALUE / 2 : SPAWNER_VALUE);
}

int ScoreSystem::starTakenBonus(int starTaken, bool isCompletedInPast) { return starTaken * BOUNTY_VALUE; }

int ScoreSystem::levelTotalBonus(const LevelDataModel& levelModel, int spawnerPassed, int starTaken,
                                 bool isCompletedInPast) {
    // On a replay with 3 spawners and 1 bounty this gives 0 + 30 + 500 = 530.
    return levelBonus(levelModel, isCompletedInPast) + spawnerPassedBonus(spawnerPassed, isCompletedInPast) +
           starTakenBonus(starTaken, false);
}

int ScoreSystem::survivalSpawnerPassedBonus(int spawnerPassed) { return spawnerPassed * SURVIVAL_SPAWNER_VALUE; }

int ScoreSystem::survivalTotalBonus(int spawnerPassed, int starTaken) {
    return starTakenBonus(starTaken, false) + spawnerPassed * SURVIVAL_SPAWNER_VALUE;
}

}  // namespace lumen
