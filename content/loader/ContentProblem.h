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

    /// "<file>: <field>: <problem>"
    std::string ToString() const { return file + ": " + field + ": " + problem; }
    bool operator==(const ContentProblem&) const = default;
};

using ContentProblems = std::vector<ContentProblem>;

}  // namespace lumen
