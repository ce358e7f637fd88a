#pragma once
#include <optional>
#include <string>

#include "content/loader/ContentProblem.h"
#include "content/loader/JsonObjectReader.h"

namespace lumen {

/// Parsing of whole content files. Syntax errors and duplicate member names become problems
/// under the field "$" (or the duplicated member's name); nothing throws. Text longer than
/// kMaxBytes or nested deeper than kMaxDepth is refused before it is parsed.
class JsonDocument {
public:
    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr int kMaxDepth = 64;

    static std::optional<Json> Parse(const std::string& text, const std::string& file, ContentProblems& problems);
    /// Reads and parses `path`; `file` is the name problems are reported under.
    static std::optional<Json> Load(const std::string& path, const std::string& file, ContentProblems& problems);
};

}  // namespace lumen
