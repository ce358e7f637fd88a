#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace lumen {

/// The settings of a level report, from the flags after --level-report.
struct DifficultyReportOptions {
    int seeds = 20;
    int firstLevel = 1, lastLevel = 0;  ///< campaign numbers; lastLevel 0: to the end
    std::string outDir = "level-report";
    int jobs = 0;  ///< 0: one per core
};

/// Reads the report's flags (--seeds N, --levels A or A-B, --out DIR, --jobs J). Returns an
/// error message, or "" when they are well-formed.
std::string ParseDifficultyReportOptions(const std::vector<std::string>& args, DifficultyReportOptions& options);

/// Plays every chosen campaign level headless at every grade and with --idle, once per seed,
/// one child process per run; writes level-report.csv and difficulty.png to the output folder
/// and prints the per-level win counts, the rules with their verdicts and the wall time.
/// Returns 0 when every rule holds, 1 when one does not or a run went wrong, 2 for bad flags.
int RunDifficultyReport(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace lumen
