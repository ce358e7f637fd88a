#include "app/lib/App.h"

#include <cstdio>
#include <string>

namespace lumen {

int RunApp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--version") {
            std::printf("lumen %s\n", LUMEN_VERSION);
            return 0;
        }
    }
    std::fprintf(stderr, "lumen: nothing to run yet\n");
    return 1;
}

}  // namespace lumen
