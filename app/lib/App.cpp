#include "app/lib/App.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/lib/CommandLine.h"
#include "app/lib/Paths.h"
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
    if (o.validateContent) return ValidateContent(ResolveContentDir(o.contentDir), std::cout, std::cerr);

    std::fprintf(stderr, "lumen: the game itself is not assembled yet; try --validate-content\n");
    return 1;
}

}  // namespace lumen
