/*
 * Measures how hard each campaign level is by having the program play it headless, once per grade
 * and seed, in child processes. RunDifficultyReport parses its flags, loads the content to learn
 * the levels, builds the list of runs and gives it to ChildProcesses::RunAll. Two callbacks link
 * them: one turns a run into a command line, the other parses the child's output into the tally of
 * its level and grade. Once all runs are in, those tallies feed the printed table, the CSV, the
 * chart and the rule checks, whose combined result is the exit code.
 */
#include "app/lib/DifficultyReport.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/lib/ChildProcesses.h"
#include "app/lib/DifficultyChart.h"
#include "app/lib/DifficultyStats.h"
#include "app/lib/Paths.h"
#include "app/lib/ProgressBar.h"
#include "content/ContentRegistry.h"
#include "content/loader/ContentLoader.h"
#include "engine/core/Resources.h"
#include "engine/ui/Font.h"
#include "game/play/PilotGrade.h"

namespace lumen {
namespace fs = std::filesystem;
namespace {

// Not a PilotGrade but treated as one more name in the tables; a run with it gets --idle in place
// of --bot --grade.
const char* const kIdle = "idle";

// The whole text must be a number, so "5x" and an empty string fail.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

struct Run {
    size_t level;  // index into the chosen levels
    std::string grade;
    int seed;
};

// The grades in the order the table and the chart show them, --idle last.
std::vector<std::string> GradeNames() {
    std::vector<std::string> names;
    // WriteCsv, the run list and the printed table all go through this list, so their rows and
    // columns agree.
    for (const PilotGrade& g : PilotGrade::All()) names.push_back(g.name);
    names.push_back(kIdle);
    return names;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// A level and grade without a tally get no row, and the last field stays empty when there is no
// mean death wave. Returns false when the stream has failed, which includes a file that could not
// be opened.
bool WriteCsv(const fs::path& path, const std::vector<LevelTally>& levels) {
    std::ofstream csv(path);
    csv << "level,name,quest,grade,runs,wins,win_rate,mean_time,mean_death_wave\n";
    for (const LevelTally& level : levels)
        for (const std::string& grade : GradeNames()) {
            const GradeTally* g = level.Grade(grade);
            if (!g) continue;
            const auto wave = g->MeanDeathWave();
            csv << level.number << "," << level.name << "," << level.quest << "," << grade << "," << g->runs << ","
                << g->wins << "," << Number(g->WinRate()) << "," << Number(g->MeanTime()) << ","
                << (wave ? Number(*wave) : "") << "\n";
        }
    return static_cast<bool>(csv);
}

bool WriteChart(const fs::path& path, const std::vector<LevelTally>& levels) {
    const Color colors[] = {{0.12f, 0.66f, 0.49f}, {0.24f, 0.48f, 0.97f}, {0.95f, 0.45f, 0.15f}};
    std::vector<DifficultyChart::Series> series;
    size_t i = 0;
    for (const PilotGrade& grade : PilotGrade::All()) {
        // Colours repeat after three grades. Only real grades become curves; the idle runs appear
        // in the CSV and the table.
        DifficultyChart::Series s{grade.name, colors[i++ % 3], {}};
        for (const LevelTally& level : levels) {
            const GradeTally* g = level.Grade(grade.name);
            // Each level needs a value even without a tally, since the chart places values by
            // their index; a gap would shift all later levels to the left.
            s.winRates.push_back(g ? g->WinRate() : 0);
        }
        series.push_back(std::move(s));
    }
    auto font = Font::Load((fs::path(ExecutableDir()) / "assets" / "fonts" / "Lumen.ttf").string());
    // About 18 pixels per level, but never narrower than 640: 30 levels would give 620 and get
    // 640, while 50 give 980.
    const int width = std::max(640, 80 + 18 * static_cast<int>(levels.size()));
    DifficultyChart chart(width, 420, font);
    return chart.Write(path.string(), "Win rate by level", levels.empty() ? 1 : levels.front().number, series);
}

}  // namespace

// Returns an empty string on success, otherwise the message for the first bad option; o may be
// partly filled by then.
std::string ParseDifficultyReportOptions(const std::vector<std::string>& args, DifficultyReportOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
        const std::string v = hasValue ? args[i + 1] : "";
        if (a == "--seeds") {
            if (!hasValue || !ParseInt(v, o.seeds) || o.seeds < 1) return "--seeds needs a positive number";
        } else if (a == "--jobs") {
            if (!hasValue || !ParseInt(v, o.jobs) || o.jobs < 1) return "--jobs needs a positive number";
        } else if (a == "--out") {
            if (!hasValue) return "--out needs a folder";
            o.outDir = v;
        } else if (a == "--levels") {
            const size_t dash = v.find('-');
            const bool ok = dash == std::string::npos
                                ? ParseInt(v, o.firstLevel) && (o.lastLevel = o.firstLevel, true)
                                : ParseInt(v.substr(0, dash), o.firstLevel) && ParseInt(v.substr(dash + 1), o.lastLevel);
            if (!hasValue || !ok || o.firstLevel < 1 || o.lastLevel < o.firstLevel)
                return "--levels needs a level number or a range A-B from 1";
        } else {
            return "--level-report: unknown option '" + a + "'";
        }
        // Each option here takes exactly one value, so it is skipped in one place.
        ++i;
    }
    return "";
}

int RunDifficultyReport(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    DifficultyReportOptions o;
    if (std::string problem = ParseDifficultyReportOptions(args, o); !problem.empty()) {
        std::fprintf(err, "lumen: %s\n", problem.c_str());
        return 2;
    }
    const std::string contentDir = ResolveContentDir("");
    // The templates are registered first because the loader is given the set of their paths along
    // with the content folder.
    Resources templates;
    RegisterTemplates(templates);
    const std::set<std::string> known = KnownTemplatePaths(templates);
    ContentLoader::Result content = ContentLoader::LoadDirectory(contentDir, &known);
    // Checked before any child starts, since each of them would only run into the same broken
    // content.
    if (!content.ok()) {
        std::fprintf(err, "lumen: the content in %s does not load; run --validate-content\n", contentDir.c_str());
        return 1;
    }
    const auto& campaign = content.content.campaign.levels;
    // A lastLevel of 0 stands for the end of the campaign.
    const int last = o.lastLevel == 0 ? static_cast<int>(campaign.size()) : o.lastLevel;
    if (campaign.empty() || last > static_cast<int>(campaign.size())) {
        std::fprintf(err, "lumen: --levels: the campaign has %zu levels\n", campaign.size());
        return 2;
    }
    std::vector<LevelTally> levels;
    for (int n = o.firstLevel; n <= last; ++n) {
        // Level numbers start at 1, the vector at 0. The range check above keeps n - 1 within
        // bounds.
        const LevelDataModel& model = *campaign[n - 1];
        levels.push_back({n, model.name, ToString(model.questType), model.waveCount() > 0, {}});
    }

    std::vector<Run> runs;
    // Seeds run from 1 to o.seeds for each level and grade, so two reports with the same options
    // play the same runs.
    for (size_t l = 0; l < levels.size(); ++l)
        for (const std::string& grade : GradeNames())
            for (int seed = 1; seed <= o.seeds; ++seed) runs.push_back({l, grade, seed});
    // Longest levels first, so the last runs to finish are short ones and no core idles long.
    auto length = [&](const Run& r) {
        const LevelDataModel& m = *campaign[levels[r.level].number - 1];
        // Only an estimate for sorting: a level with TimeLordMode counts three times, so a
        // levelTime of 60 ranks as 180.
        return m.levelTime * (m.TimeLordMode ? 3 : 1);
    };
    // The sort is stable, so runs of equal length keep their order by level, grade and seed.
    std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return length(a) > length(b); });

    // hardware_concurrency may return 0 when the number is unknown, so at least one job is used.
    const int jobs = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::error_code ec;
    fs::create_directories(o.outDir, ec);
    if (ec) {
        std::fprintf(err, "lumen: cannot make %s: %s\n", o.outDir.c_str(), ec.message().c_str());
        return 1;
    }
    const fs::path workDir = fs::path(o.outDir) / "runs";
    // The runs are played by this very program, whatever it is called.
    std::error_code selfError;
    // This link exists only where /proc does; elsewhere a program named lumen in the executable's
    // folder is used.
    const fs::path self = fs::read_symlink("/proc/self/exe", selfError);
    const std::string exe = selfError ? (fs::path(ExecutableDir()) / "lumen").string() : self.string();
    std::fprintf(err, "Playing %zu levels x %zu grades x %d seeds = %zu runs on %d jobs\n", levels.size(),
                 GradeNames().size(), o.seeds, runs.size(), jobs);

    ProgressBar progress(runs.size(), err);
    std::vector<std::string> broken;
    std::string error;
    // Both callbacks capture local variables by reference. That works because RunAll calls them
    // from this thread and returns before the variables go away.
    const bool ran = ChildProcesses::RunAll(
        runs.size(), jobs, workDir.string(),
        [&](size_t job, const std::string& slotDir) {
            const Run& r = runs[job];
            // Every run starts from an empty save, as a new player would.
            const fs::path data = fs::path(slotDir) / "data";
            std::error_code ignored;
            // The slot's folder is used again by one run after another, so the save left by the
            // previous run has to go first.
            fs::remove_all(data, ignored);
            std::vector<std::string> argv = {exe, "--headless", "--level", std::to_string(levels[r.level].number),
                                             "--seed", std::to_string(r.seed), "--data-dir", data.string(),
                                             "--log-level", "off"};
            if (r.grade == kIdle) {
                argv.push_back("--idle");
            } else {
                argv.insert(argv.end(), {"--bot", "--grade", r.grade});
            }
            return argv;
        },
        [&](size_t job, int exitCode, const std::string& output) {
            const Run& r = runs[job];
            // A child that exits with 0 but prints no readable outcome is broken too, and is then
            // listed with "exit 0". Broken runs stay out of the tallies, so they do not count as
            // losses.
            const auto outcome = exitCode == 0 ? ParseRunOutcome(output) : std::nullopt;
            if (outcome) levels[r.level].grades[r.grade].Add(*outcome);
            else
                broken.push_back("level " + std::to_string(levels[r.level].number) + " " + r.grade + " seed " +
                                 std::to_string(r.seed) + ": exit " + std::to_string(exitCode));
            // Broken runs advance the bar as well, so it can reach its total.
            progress.Advance();
        },
        error);
    progress.Finish();
    std::error_code ignored;
    // The slot folders go even when RunAll gave up, so nothing of the runs is left beside the
    // report.
    fs::remove_all(workDir, ignored);
    if (!ran) {
        std::fprintf(err, "lumen: %s\n", error.c_str());
        return 1;
    }

    std::fprintf(out, "%-6s %-22s %-13s", "level", "name", "quest");
    for (const std::string& grade : GradeNames()) std::fprintf(out, " %9s", grade.c_str());
    std::fprintf(out, "   (wins/runs)\n");
    for (const LevelTally& level : levels) {
        std::fprintf(out, "%-6d %-22s %-13s", level.number, level.name.c_str(), level.quest.c_str());
        for (const std::string& grade : GradeNames()) {
            const GradeTally* g = level.Grade(grade);
            // Runs counts only those with an outcome: 7 wins in 10 seeds with one broken run show
            // as 7/9.
            const std::string cell = g ? std::to_string(g->wins) + "/" + std::to_string(g->runs) : "-";
            std::fprintf(out, " %9s", cell.c_str());
        }
        std::fprintf(out, "\n");
    }

    const fs::path csv = fs::path(o.outDir) / "level-report.csv", png = fs::path(o.outDir) / "difficulty.png";
    bool ok = broken.empty();
    // When the CSV fails the chart is not attempted, and one message covers both. The table is out
    // already and the rules are still checked below.
    if (!WriteCsv(csv, levels) || !WriteChart(png, levels)) {
        std::fprintf(err, "lumen: cannot write the report to %s\n", o.outDir.c_str());
        ok = false;
    }
    for (const std::string& b : broken) std::fprintf(out, "BROKEN RUN  %s\n", b.c_str());
    for (const RuleVerdict& verdict : DifficultyRules{}.Check(levels)) {
        std::fprintf(out, "%s  %s\n", verdict.passed() ? "PASS" : "FAIL", verdict.rule.c_str());
        for (const std::string& fault : verdict.faults) std::fprintf(out, "        %s\n", fault.c_str());
        // Each verdict is printed even after a failure; ok can only go from true to false here.
        ok = ok && verdict.passed();
    }
    std::fprintf(out, "%zu runs in %s wall time on %d jobs; wrote %s and %s\n", runs.size(),
                 ProgressBar::Duration(progress.ElapsedSeconds()).c_str(), jobs, csv.string().c_str(),
                 png.string().c_str());
    // 0 needs all three: no broken run, both files written and each rule passed.
    return ok ? 0 : 1;
}

}  // namespace lumen
