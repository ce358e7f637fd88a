// A run record given to --replay: it decodes or is refused, its setup applies or is refused,
// and what decodes encodes back to the same bytes.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/lib/RunTape.h"
#include "engine/platform/InputLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const auto log = lumen::InputLog::Decode(bytes);
    if (!log) return 0;
    if (log->Encode() != bytes) std::abort();
    lumen::Options options;
    std::string error;
    lumen::RunTape::ApplySetup(*log, options, error);
    return 0;
}
