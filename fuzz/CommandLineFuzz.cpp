// The command line: the bytes are split at NUL into arguments. Any list parses or fails with
// a message; it never crashes.
#include <string>
#include <vector>

#include "app/lib/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    const lumen::ParseResult r = lumen::ParseCommandLine(args);
    (void)r;
    return 0;
}
