#pragma once
// Score constants and the bonus formulas of finished levels and survival runs.
// All bonuses are plain integer arithmetic; adding them to the total goes through
// GameSaver::ChangeScore.

namespace lumen {

struct LevelDataModel;

class ScoreSystem {
public:
    /// Watching the rewarded video on the level-complete screen.
    static constexpr int ADS_VALUE = 1000;
    /// Per bounty pickup collected.
    static constexpr int BOUNTY_VALUE = 500;
    /// Campaign: per enemy spawner completed (half, rounded down, on a replay).
    static constexpr int SPAWNER_VALUE = 20;
    /// Survival: per enemy spawner completed.
    static constexpr int SURVIVAL_SPAWNER_VALUE = 5;

    /// The level's own completion bonus, or 0 when it was completed before.
    static int levelBonus(const LevelDataModel& levelDataModel, bool isCompletedInPast);
    static int spawnerPassedBonus(int spawnerPassed, bool isCompletedInPast);
    /// Bounties pay the same on a replay; the flag is accepted for symmetry only.
    static int starTakenBonus(int starTaken, bool isCompletedInPast);
    static int levelTotalBonus(const LevelDataModel& levelModel, int spawnerPassed, int starTaken,
                               bool isCompletedInPast);
    static int survivalSpawnerPassedBonus(int spawnerPassed);
    static int survivalTotalBonus(int spawnerPassed, int starTaken);
};

}  // namespace lumen
