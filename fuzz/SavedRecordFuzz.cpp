// The saved record's text (the JSON value the save store holds): it reads or is refused, and
// a record that reads writes a text that reads back to the same record.
#include <cstdlib>
#include <string>

#include "game/core/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto record = lumen::UserData::FromJson(text);
    if (!record) return 0;
    const std::string written = record->ToJson();
    const auto again = lumen::UserData::FromJson(written);
    if (!again || again->ToJson() != written) std::abort();
    return 0;
}
