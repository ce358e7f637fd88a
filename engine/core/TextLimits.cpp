/*
 * Rejects text by size before reading any byte, then tracks open brackets in one pass, skipping
 * string contents; it does not check that the JSON is well formed.
 */
#include "engine/core/TextLimits.h"

namespace lumen {

std::string TextLimits::Check(std::string_view text) const {
    if (text.size() > maxBytes)
        return "text of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
               std::to_string(maxBytes) + " bytes";
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 64, a run of 64 '[' passes and the 65th, at byte 64, is reported.
            if (++depth > maxDepth)
                return "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " + std::to_string(i) + ")";
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return "";
}

}  // namespace lumen
