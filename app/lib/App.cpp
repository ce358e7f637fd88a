/*
 * Turns the command line into one of the program's modes and returns its exit code. Options are
 * parsed first, then help, version, content check, level report, replay and normal play are tried
 * in that order, and the first that applies ends the call. Replay and normal play both end in
 * RunGame on a GameApp built from the options; a replay first takes its setup from the record and
 * points the data folder at a temporary one.
 */
#include "app/lib/App.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/CommandLine.h"
#include "app/lib/DifficultyReport.h"
#include "app/lib/GameApp.h"
#include "app/lib/Paths.h"
#include "app/lib/RunTape.h"
#include "app/lib/Runners.h"
#include "engine/core/Log.h"
#include "tools/ContentValidator.h"

namespace lumen {
namespace {

// A replay runs on a scratch copy of the data files the recorded run started from: it needs
// that exact starting state, and must not touch the player's own save.
class ScratchDataDir {
public:
    ScratchDataDir() {
        path_ = (std::filesystem::temp_directory_path() / ("lumen-replay-" + std::to_string(::getpid()))).string();
        std::error_code ec;
        // A folder left behind by an earlier process with the same id would mix its files into
        // this replay.
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
    }
    ~ScratchDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int RunReplay(Options o) {
    std::string error;
    const std::optional<InputLog> log = InputLog::Load(o.replay, error);
    // The short circuit keeps *log from being read when loading failed.
    if (!log || !RunTape::ApplySetup(*log, o, error)) {
        std::fprintf(stderr, "lumen: %s\n", error.c_str());
        return 1;
    }
    // Declared before app, so the folder is removed only after the GameApp using it is destroyed.
    ScratchDataDir scratch;
    if (!RunTape::RestoreFiles(*log, scratch.path(), error)) {
        std::fprintf(stderr, "lumen: %s\n", error.c_str());
        return 1;
    }
    o.dataDir = scratch.path();
    GameApp app(o);
    return RunGame(app, o, &*log);
}

}  // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lumen: %s\n%s", parsed.error.c_str(), UsageText());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.showHelp) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (o.showVersion) {
        std::printf("lumen %s\n", LUMEN_VERSION);
        return 0;
    }
    // An explicit level wins over the quieter default of --headless.
    if (!o.logLevel.empty()) Log::SetConsoleLevel(Log::ParseLevel(o.logLevel, LogLevel::Warning));
    else if (o.headless) Log::SetConsoleLevel(LogLevel::Error);  // the result line is the output
    if (o.validateContent) return ValidateContent(ResolveContentDir(o.contentDir), std::cout, std::cerr);
    if (o.levelReport) return RunDifficultyReport(o.levelReportArgs, stdout, stderr);

    if (!o.replay.empty()) return RunReplay(o);

    GameApp app(o);
    return RunGame(app, o);
}

}  // namespace lumen
