#pragma once
// Limits on JSON text that comes from outside the program (content files, the saved record),
// checked by a cheap scan of the bytes before any parser sees them: a parser and the code that
// walks its tree recurse once per nesting level, so a file of deep brackets could otherwise
// exhaust the stack, and a huge file the memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumen {

struct TextLimits {
    size_t maxBytes = 1u << 20;  ///< longest accepted text
    int maxDepth = 64;           ///< deepest nesting of arrays and objects

    /// "" when `text` keeps within the limits, else what is wrong ("nested deeper than 64
    /// levels (at byte 70)"). Brackets inside strings do not count. Linear, no recursion.
    std::string Check(std::string_view text) const;
};

}  // namespace lumen
