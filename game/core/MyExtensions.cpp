/*
 * Cuts a millisecond count into clock fields with integer division and prints them with leading
 * zeros.
 */
#include "game/core/MyExtensions.h"

#include <cstdio>

namespace lumen {

std::string MyExtensions::FormatTime(int64_t ms) {
    if (ms < 0) ms = 0;
    const int64_t tenths = (ms / 100) % 10;
    const int64_t seconds = (ms / 1000) % 60;
    const int64_t minutes = (ms / 60000) % 60;
    const int64_t hours = (ms / 3600000) % 24;
    char buf[32];
    // Decided on the whole duration, not on the wrapped hours, so 86400000 ms prints 00:00:00.0
    // and not 00:00.0.
    if (ms < 3600000)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld.%lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds), static_cast<long long>(tenths));
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds), static_cast<long long>(tenths));
    return buf;
}

}  // namespace lumen
