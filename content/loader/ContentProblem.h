#pragma once
#include <string>
#include <vector>

namespace lumen {

/// One problem found in authored content: the file (relative to the content folder), the
/// field as a JSON path ("waveTimings[2].interval", "$" for the whole file) and what is wrong.
struct ContentProblem {
    std::string file;
    std::string field;
    std::string problem;

    static constexpr size_t kFieldLimit = 120;
    static constexpr size_t kProblemLimit = 1000;

    /// "<file>: <field>: <problem>", field and problem cut to kFieldLimit / kProblemLimit bytes.
    std::string ToString() const;
    bool operator==(const ContentProblem&) const = default;
};

using ContentProblems = std::vector<ContentProblem>;

/// How content values appear in problems: `text` itself when short, else its first `limit`
/// bytes (never splitting a character), "..." and its whole length.
std::string Excerpt(const std::string& text, size_t limit = 40);

}  // namespace lumen
