#pragma once
// The lumen command line: parsed into Options, with a clear message for anything malformed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumen {

struct Options {
    bool showVersion = false;
    bool showHelp = false;
    bool validateContent = false;
    std::string contentDir;    ///< empty: the assets folder beside the executable
    std::string dataDir;       ///< empty: the user's data folder
    std::string scene;         ///< start scene; empty: the splash
    int level = 0;             ///< campaign level to play (1-based); 0: none
    bool survival = false;     ///< start a survival run
    bool headless = false;
    bool bot = false;
    bool idle = false;
    std::optional<uint64_t> seed;
    float seconds = 0;         ///< bound on a run's length; 0: none
    std::string screenshot;    ///< PNG to write after `frames` frames
    int frames = 0;
    std::string logLevel;      ///< info, warning, error, off
    std::string record;        ///< run record to write (seed, setup, per-step input)
    std::string replay;        ///< run record to play back
    bool fullscreen = false;
    int windowWidth = 0;       ///< --window-size; 0: the remembered size
    int windowHeight = 0;
    std::string grade;         ///< skill grade of the --bot; empty: perfect
    bool levelReport = false;
    std::vector<std::string> levelReportArgs;  ///< everything after --level-report, its own flags
    bool showFps = false;      ///< the frame-rate label in the levels
};

struct ParseResult {
    Options options;
    std::string error;  ///< non-empty when the command line is malformed
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace lumen
