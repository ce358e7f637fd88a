#include "app/lib/App.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/lib/CommandLine.h"
#include "app/lib/DifficultyReport.h"
#include "app/lib/GameApp.h"
#include "app/lib/Paths.h"
#include "app/lib/Runners.h"
#include "engine/core/Log.h"
#include "tools/ContentValidator.h"

namespace lumen {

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
    if (!o.logLevel.empty()) Log::SetConsoleLevel(Log::ParseLevel(o.logLevel, LogLevel::Warning));
    else if (o.headless) Log::SetConsoleLevel(LogLevel::Error);  // the result line is the output
    if (o.validateContent) return ValidateContent(ResolveContentDir(o.contentDir), std::cout, std::cerr);
    if (o.levelReport) return RunDifficultyReport(o.levelReportArgs, stdout, stderr);

    GameApp app(o);
    std::string error;
    if (!app.Boot(error)) {
        std::fprintf(stderr, "%s", error.c_str());
        return 1;
    }
    return o.headless ? RunHeadless(app, o) : RunWindowed(app, o);
}

}  // namespace lumen
