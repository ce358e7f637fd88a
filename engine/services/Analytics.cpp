/*
 * Records each event in a bounded memory list and, when a path is set, appends it to a file as one
 * JSON line. A folder that could not be created shows up at the first write, which logs a warning
 * and drops the path, so later events stay in memory until Open is called again.
 */
#include "engine/services/Analytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace lumen {

void Analytics::Open(const std::string& folder) {
    path_.clear();
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    path_ = (std::filesystem::path(folder) / "analytics.jsonl").string();
}

void Analytics::CheckReady(const std::function<void(bool, const std::string&)>& onReady) {
    if (onReady) onReady(true, "Available");
}

void Analytics::Log(const std::string& event, const std::string& parameter, const std::string& value) {
    const double t = clock_ ? clock_() : 0.0;
    // At 4096 entries the oldest 1024 go in one block, leaving 3072 before the new one; the file
    // keeps its lines.
    if (entries_.size() >= 4096) entries_.erase(entries_.begin(), entries_.begin() + 1024);
    entries_.push_back({t, event, parameter, value});
    if (path_.empty()) return;
    nlohmann::ordered_json line{{"t", t}, {"event", event}, {parameter, value}};
    std::ofstream out(path_, std::ios::app);
    if (!out) {
        Log::Warning("Analytics file cannot be written: " + path_);
        path_.clear();
        return;
    }
    out << line.dump() << '\n';
}

}  // namespace lumen
