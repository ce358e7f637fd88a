// The save file's bytes: any file must either decode or be refused, and what decodes must
// encode back to a file that decodes to the same pairs.
#include <cstdlib>
#include <vector>

#include "engine/services/SaveStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const auto pairs = lumen::SaveStore::Decode(bytes);
    if (!pairs) return 0;
    const auto again = lumen::SaveStore::Decode(lumen::SaveStore::Encode(*pairs));
    if (!again || *again != *pairs) std::abort();
    return 0;
}
