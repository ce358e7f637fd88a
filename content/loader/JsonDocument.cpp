/*
 * Turns the bytes of a content file into a JSON value, collecting complaints in the caller's
 * problem list. Load opens the file, refuses an oversized one and passes its text to Parse, which
 * can also be called directly. Parse checks length and nesting before the library sees the text,
 * then watches parse events to notice repeated names. A duplicate adds a problem yet still returns
 * a document, so a caller must look at the problem list as well as at the result.
 */
#include "content/loader/JsonDocument.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/TextLimits.h"

namespace lumen {

std::optional<Json> JsonDocument::Parse(const std::string& text, const std::string& file, ContentProblems& problems) {
    if (std::string why = TextLimits{kMaxBytes, kMaxDepth}.Check(text); !why.empty()) {
        problems.push_back({file, "$", why});
        return std::nullopt;
    }
    // The library keeps one of two same-named members silently; authors should hear of it.
    std::vector<std::set<std::string>> keysPerObject;
    // One set per open object, innermost last, so {"a":1,"b":{"a":2}} is fine while {"a":1,"a":2}
    // is reported at the second "a".
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: keysPerObject.emplace_back(); break;
            case Json::parse_event_t::object_end:
                if (!keysPerObject.empty()) keysPerObject.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!keysPerObject.empty() && !keysPerObject.back().insert(parsed.get<std::string>()).second)
                    problems.push_back({file, parsed.get<std::string>(), "duplicate member"});
                break;
            default: break;
        }
        // Returning false would make the library discard the value just parsed.
        return true;
    };
    try {
        return Json::parse(text, watch, /*allow_exceptions=*/true, /*ignore_comments=*/false);
    } catch (const Json::exception& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag: the position is what helps.
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        problems.push_back({file, "$", "not valid JSON: " + what});
        return std::nullopt;
    }
}

std::optional<Json> JsonDocument::Load(const std::string& path, const std::string& file, ContentProblems& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({file, "$", "file not found"});
        return std::nullopt;
    }
    // A huge file is refused before it is read into memory.
    std::error_code ec;
    // The error_code overload does not throw; if the size can't be had, reading goes on and Parse
    // applies the limit to the text itself.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxBytes) {
        problems.push_back({file, "$", "file of " + std::to_string(size) + " bytes is larger than the limit of " +
                                           std::to_string(kMaxBytes) + " bytes"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file, problems);
}

}  // namespace lumen
