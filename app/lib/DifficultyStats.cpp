/*
 * Turns the printed output of automated level runs into figures and judges them against the
 * report's rules. ParseRunOutcome reads one run's output, the caller feeds each outcome into the
 * tally of its level and grade, and DifficultyRules::Check compares the finished tallies. The
 * tallies are the only state carried between the steps, so verdicts are meaningful only once the
 * runs have been added.
 */
#include "app/lib/DifficultyStats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace lumen {
namespace {

// The space in front of the key keeps "time" from matching the end of a longer key. The value
// stops at the next space; for the last field find gives npos, and substr then takes the rest of
// the line.
std::optional<std::string> Field(const std::string& line, const std::string& key) {
    const std::string tag = " " + key + "=";
    const size_t at = line.find(tag);
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + tag.size();
    return line.substr(from, line.find(' ', from) - from);
}

// Rounds to the nearest whole percent, halves away from zero: 0.125 becomes "13%".
std::string Percent(double rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%"; }

std::string LevelLabel(const LevelTally& level) { return "level " + std::to_string(level.number) + " (" + level.name + ")"; }

std::string WinsOf(const GradeTally& g) { return std::to_string(g.wins) + "/" + std::to_string(g.runs); }

}  // namespace

std::optional<RunOutcome> ParseRunOutcome(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // The first line that starts with the marker settles the answer: if it is malformed, later
        // lines are not tried.
        if (line.rfind("result: ", 0) != 0) continue;
        RunOutcome run;
        // The marker is 8 characters long. In "result: Win level=3" the next space is at 11, so 11
        // - 8 = 3 characters are taken.
        const std::string word = line.substr(8, line.find(' ', 8) - 8);
        if (word == "Win") run.result = RunOutcome::Result::Win;
        else if (word == "Fail") run.result = RunOutcome::Result::Fail;
        else if (word != "None") return std::nullopt;
        const auto time = Field(line, "time");
        const auto waves = Field(line, "waves");
        if (!time || !waves) return std::nullopt;
        char* end = nullptr;
        run.time = std::strtod(time->c_str(), &end);
        // No digits read or text left over, as in "12s", rejects the line. strtod also accepts
        // "inf" and "nan", which would spoil every sum they were added to.
        if (end == time->c_str() || *end != '\0' || !std::isfinite(run.time)) return std::nullopt;
        run.waves = static_cast<int>(std::strtol(waves->c_str(), &end, 10));
        if (end == waves->c_str() || *end != '\0') return std::nullopt;
        return run;
    }
    return std::nullopt;
}

// An undecided run raises only the run count and the time, so wins plus fails may be less than
// runs.
void GradeTally::Add(const RunOutcome& run) {
    ++runs;
    timeSum += run.time;
    if (run.result == RunOutcome::Result::Win) ++wins;
    if (run.result == RunOutcome::Result::Fail) {
        ++fails;
        failWaveSum += run.waves;
    }
}

std::optional<double> GradeTally::MeanDeathWave() const {
    if (fails == 0) return std::nullopt;
    return failWaveSum / fails;
}

const GradeTally* LevelTally::Grade(const std::string& grade) const {
    auto it = grades.find(grade);
    return it == grades.end() ? nullptr : &it->second;
}

// A grade that is absent or has no runs adds no fault.
std::vector<RuleVerdict> DifficultyRules::Check(const std::vector<LevelTally>& levels) const {
    RuleVerdict perfect{"the perfect bot wins every level on every seed", {}};
    RuleVerdict idle{"--idle loses every level that can be lost", {}};
    char margin[160];
    std::snprintf(margin, sizeof margin, "no level is won by %s more often than the level ten places before it, by more than %s",
                  weakGrade.c_str(), Percent(stepMargin).c_str());
    RuleVerdict steps{margin, {}};
    RuleVerdict start{"the first five levels are won by " + weakGrade + " on most seeds", {}};

    std::map<int, const LevelTally*> byNumber;
    for (const LevelTally& level : levels) byNumber[level.number] = &level;
    for (const LevelTally& level : levels) {
        if (const GradeTally* g = level.Grade("perfect"); g && g->wins < g->runs)
            perfect.faults.push_back(LevelLabel(level) + ": won " + WinsOf(*g));
        // Only real losses count here, so an idle run that ended undecided is a fault too.
        if (const GradeTally* g = level.Grade("idle"); g && level.canBeLost && g->fails < g->runs)
            idle.faults.push_back(LevelLabel(level) + ": lost " + std::to_string(g->fails) + "/" + std::to_string(g->runs));
        const GradeTally* weak = level.Grade(weakGrade);
        if (!weak || weak->runs == 0) continue;
        // Level 14 is compared with level 4. If level 4 was won 8/20, 14/20 still passes (0.4 +
        // 0.3) and 15/20 is a fault.
        if (auto before = byNumber.find(level.number - 10); before != byNumber.end()) {
            const GradeTally* earlier = before->second->Grade(weakGrade);
            // A small tolerance keeps a rate that only equals the bound from failing on rounding.
            if (earlier && earlier->runs > 0 && weak->WinRate() > earlier->WinRate() + stepMargin + 1e-9)
                steps.faults.push_back(LevelLabel(level) + ": won " + Percent(weak->WinRate()) + ", " +
                                       LevelLabel(*before->second) + " " + Percent(earlier->WinRate()));
        }
        // Exactly half is not "most": 10 of 20 is a fault, 11 of 20 passes.
        if (level.number <= 5 && weak->wins * 2 <= weak->runs)
            start.faults.push_back(LevelLabel(level) + ": won " + WinsOf(*weak));
    }
    return {perfect, idle, steps, start};
}

}  // namespace lumen
