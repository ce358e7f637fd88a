/*
 * Follows a game run from its printed result line to a difficulty verdict. The line is parsed into
 * a RunOutcome, outcomes add up in a GradeTally, and tallies kept per level and per player grade
 * are judged by DifficultyRules. The rule tests skip the first two stages and edit hand-made
 * tallies from HealthyCampaign instead. The report's options and its progress line are checked as
 * plain text in and out.
 */
#include <gtest/gtest.h>

#include "app/lib/DifficultyReport.h"
#include "app/lib/DifficultyStats.h"
#include "app/lib/ProgressBar.h"

namespace lumen {
namespace {

TEST(DifficultyStats, ReadsTheResultLineAndRejectsAnythingMalformed) {
    using R = RunOutcome::Result;
    // The result line may follow other output and may lack the score fields, but its result must
    // be a known word, its time a number and its waves present. Rows with parsed false fill the
    // remaining columns only to complete the struct; those values are not compared.
    const struct {
        std::string output;
        bool parsed;
        R result;
        double time;
        int waves;
    } cases[] = {
        {"result: Win level=3 time=31.50 spawners=12 waves=6 popup=\"Complete\" score_before=0 score_after=90\n", true,
         R::Win, 31.5, 6},
        {"noise first\nresult: Fail level=1 time=7.25 spawners=2 waves=1 popup=\"\" score_before=0 score_after=0", true,
         R::Fail, 7.25, 1},
        {"result: None level=9 time=180.00 spawners=0 waves=0 popup=\"\"", true, R::None, 180, 0},
        {"result: Maybe level=1 time=1 waves=1", false, R::None, 0, 0},
        {"result: Win level=1 time=abc waves=2", false, R::None, 0, 0},
        {"result: Win level=1 time=3.0", false, R::None, 0, 0},
        {"lumen: level 70 does not exist\n", false, R::None, 0, 0},
        {"", false, R::None, 0, 0},
    };
    for (const auto& c : cases) {
        const auto run = ParseRunOutcome(c.output);
        ASSERT_EQ(run.has_value(), c.parsed) << c.output;
        // An expected rejection stops here, before the empty optional would be dereferenced.
        if (!run) continue;
        EXPECT_EQ(run->result, c.result) << c.output;
        EXPECT_DOUBLE_EQ(run->time, c.time) << c.output;
        EXPECT_EQ(run->waves, c.waves) << c.output;
    }
}

TEST(DifficultyStats, TallyAveragesTimeOverAllRunsAndDeathWaveOverLostOnes) {
    GradeTally t;
    // With no lost run there is nothing to average, so the death wave is absent, while the win
    // rate of an empty tally is 0 and not 0/0.
    EXPECT_FALSE(t.MeanDeathWave().has_value());
    EXPECT_EQ(t.WinRate(), 0);
    t.Add({RunOutcome::Result::Win, 30, 6});
    t.Add({RunOutcome::Result::Fail, 10, 2});
    t.Add({RunOutcome::Result::Fail, 14, 3});
    // Neither won nor lost, this run counts in the mean time, (30+10+14+6)/4 = 15, but not in the
    // death wave, (2+3)/2 = 2.5. Counting its wave 1 as well would give 2.
    t.Add({RunOutcome::Result::None, 6, 1});
    EXPECT_EQ(t.runs, 4);
    EXPECT_DOUBLE_EQ(t.WinRate(), 0.25);
    EXPECT_DOUBLE_EQ(t.MeanTime(), 15);
    EXPECT_DOUBLE_EQ(*t.MeanDeathWave(), 2.5);
}

// Levels 1..12 that every rule is happy with; each case spoils one thing.
std::vector<LevelTally> HealthyCampaign() {
    std::vector<LevelTally> levels;
    for (int n = 1; n <= 12; ++n) {
        LevelTally l{n, "L" + std::to_string(n), "Survival", true, {}};
        l.grades["perfect"] = {10, 10, 0, 0, 0};
        l.grades["idle"] = {10, 0, 10, 0, 0};
        // Integer division lowers the wins in steps: 9 of 10 on levels 1 and 2, 8 on 3 to 5, 7 on
        // 6 to 8, 6 on 9 to 11 and 5 on 12. Runs, wins and fails lead the braces, and wins plus
        // fails stay at 10.
        l.grades["human300"] = {10, 9 - n / 3, 1 + n / 3, 0, 0};
        levels.push_back(l);
    }
    return levels;
}

TEST(DifficultyRules, EachRuleNamesTheLevelsThatBreakIt) {
    const struct {
        const char* what;
        void (*spoil)(std::vector<LevelTally>&);
        // An index into the verdicts, so the order in which Check returns its rules matters here.
        int brokenRule;  // -1: every rule holds
        std::string fault;
    } cases[] = {
        {"healthy", [](std::vector<LevelTally>&) {}, -1, ""},
        {"perfect loses once", [](std::vector<LevelTally>& l) { l[6].grades["perfect"].wins = 9; }, 0,
         "level 7 (L7): won 9/10"},
        {"idle survives", [](std::vector<LevelTally>& l) { l[2].grades["idle"].fails = 8; }, 1,
         "level 3 (L3): lost 8/10"},
        {"idle survives a level with nothing to dodge",
         [](std::vector<LevelTally>& l) {
             // Without this flag cleared, 0 losses out of 10 would break rule 1, as 8 out of 10
             // does in the row above.
             l[2].canBeLost = false;
             l[2].grades["idle"].fails = 0;
         },
         -1, ""},
        {"a trivial level late on",
         [](std::vector<LevelTally>& l) {
             // Level 11 is measured against level 1, ten places earlier. Six wins of 10 are still
             // more than half, so rule 3 stays quiet and only rule 2 reports.
             l[0].grades["human300"].wins = 6;
             l[10].grades["human300"].wins = 10;
         },
         2,
         "level 11 (L11): won 100%, level 1 (L1) 60%"},
        {"exactly at the margin",
         [](std::vector<LevelTally>& l) {
             // 18/20 against 12/20 is a gap of 30 points and passes. In doubles 0.9 - 0.6 comes
             // out slightly above 0.3, so a bare comparison with 0.3 would report this row.
             l[0].grades["human300"] = {20, 12, 8, 0, 0};
             l[10].grades["human300"] = {20, 18, 2, 0, 0};
         },
         -1, ""},
        {"half the seeds is not most", [](std::vector<LevelTally>& l) { l[4].grades["human300"].wins = 5; }, 3,
         "level 5 (L5): won 5/10"},
    };
    for (const auto& c : cases) {
        auto levels = HealthyCampaign();
        c.spoil(levels);
        const auto verdicts = DifficultyRules{}.Check(levels);
        ASSERT_EQ(verdicts.size(), 4u);
        for (int r = 0; r < 4; ++r) {
            if (r != c.brokenRule) {
                EXPECT_TRUE(verdicts[r].passed()) << c.what << ": " << verdicts[r].rule;
                continue;
            }
            ASSERT_EQ(verdicts[r].faults.size(), 1u) << c.what;
            EXPECT_EQ(verdicts[r].faults[0], c.fault) << c.what;
        }
    }
}

TEST(DifficultyRules, RulesAboutLevelsNotPlayedPass) {
    // Levels 11..12 only: nothing ten places before, none of the first five.
    auto levels = HealthyCampaign();
    // Level 12 now sits second in the list with 5 wins of 10. It would break rule 3 if the first
    // five levels were taken by position and not by number.
    levels.erase(levels.begin(), levels.begin() + 10);
    levels[0].grades["human300"].wins = 10;
    for (const RuleVerdict& v : DifficultyRules{}.Check(levels)) EXPECT_TRUE(v.passed()) << v.rule;
}

TEST(DifficultyReportOptions, ReadsItsFlagsAndExplainsBadOnes) {
    DifficultyReportOptions o;
    ASSERT_EQ(ParseDifficultyReportOptions({"--seeds", "3", "--levels", "2-7", "--out", "x", "--jobs", "4"}, o), "");
    EXPECT_EQ(o.seeds, 3);
    EXPECT_EQ(o.firstLevel, 2);
    EXPECT_EQ(o.lastLevel, 7);
    EXPECT_EQ(o.outDir, "x");
    EXPECT_EQ(o.jobs, 4);
    DifficultyReportOptions single;
    ASSERT_EQ(ParseDifficultyReportOptions({"--levels", "5"}, single), "");
    EXPECT_EQ(single.firstLevel, 5);
    EXPECT_EQ(single.lastLevel, 5);

    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--seeds", "0"}, "--seeds needs a positive number"},
        {{"--seeds"}, "--seeds needs a positive number"},
        {{"--levels", "7-2"}, "--levels needs a level number or a range A-B from 1"},
        {{"--levels", "0-3"}, "--levels needs a level number or a range A-B from 1"},
        {{"--levels", "1-"}, "--levels needs a level number or a range A-B from 1"},
        {{"--jobs", "--seeds", "2"}, "--jobs needs a positive number"},
        {{"--out"}, "--out needs a folder"},
        {{"--bot"}, "--level-report: unknown option '--bot'"},
    };
    for (const auto& c : cases) {
        DifficultyReportOptions ignored;
        EXPECT_EQ(ParseDifficultyReportOptions(c.args, ignored), c.error) << c.args[0];
    }
}

TEST(ProgressBar, EstimatesTheTimeLeftFromTheRateSoFar) {
    EXPECT_EQ(ProgressBar::Line(0, 100, 5, 10), "[..........] 0/100   0%");
    EXPECT_EQ(ProgressBar::Line(3, 1000, 5, 10), "[..........] 3/1000   0%") << "too early for an estimate";
    // 25 done in 30 s leaves 75 at the same rate, 30 * 75 / 25 = 90 s. A quarter of 10 cells is
    // 2.5, drawn as 2.
    EXPECT_EQ(ProgressBar::Line(25, 100, 30, 10), "[##........] 25/100  25%  1m30s left");
    EXPECT_EQ(ProgressBar::Line(100, 100, 125, 10), "[##########] 100/100 100%  done in 2m05s");
    EXPECT_EQ(ProgressBar::Duration(3725), "1h02m");
}

}  // namespace
}  // namespace lumen
