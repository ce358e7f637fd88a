#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumen {

/// What one automated level run printed on its result line.
struct RunOutcome {
    enum class Result { Win, Fail, None } result = Result::None;
    double time = 0;  ///< seconds until the level was decided (or the run stopped)
    int waves = 0;    ///< waves passed by then
};

/// The outcome read from a run's output (the "result: ..." line), or nothing when the output
/// has no well-formed result line.
std::optional<RunOutcome> ParseRunOutcome(const std::string& output);

/// The runs of one level at one grade, summed up.
struct GradeTally {
    int runs = 0, wins = 0, fails = 0;
    double timeSum = 0, failWaveSum = 0;

    void Add(const RunOutcome& run);
    double WinRate() const { return runs ? static_cast<double>(wins) / runs : 0; }
    double MeanTime() const { return runs ? timeSum / runs : 0; }
    /// The mean wave the lost runs died in; nothing when no run was lost.
    std::optional<double> MeanDeathWave() const;
};

/// One campaign level's tallies by grade name ("perfect", "human150", "human300", "idle").
struct LevelTally {
    int number = 0;  ///< place in the campaign, from 1
    std::string name, quest;
    bool canBeLost = true;  ///< has enemies at all
    std::map<std::string, GradeTally> grades;

    const GradeTally* Grade(const std::string& grade) const;
};

/// One rule the report checks, and the levels that break it.
struct RuleVerdict {
    std::string rule;
    std::vector<std::string> faults;
    bool passed() const { return faults.empty(); }
};

struct DifficultyRules {
    /// How much more often the weakest grade may win a level than the level ten places before.
    double stepMargin = 0.3;
    std::string weakGrade = "human300";

    /// Every rule, in a fixed order, judged on the levels given (a rule about levels that were
    /// not played passes). `levels` is in campaign order.
    std::vector<RuleVerdict> Check(const std::vector<LevelTally>& levels) const;
};

}  // namespace lumen
