#pragma once
// Analytics events written as JSON lines to a file in the data folder: one object per line
// with the step time, the event name and its one parameter. Nothing leaves the machine.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumen {

class Analytics {
public:
    /// Opens (appends to) `folder`/analytics.jsonl. Without a folder events are only kept in
    /// memory (tests, or a data folder that cannot be written).
    void Open(const std::string& folder);
    /// Source of the timestamps written with each event (seconds); defaults to 0.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    /// The readiness check; completes at once here and reports through `onReady`.
    void CheckReady(const std::function<void(bool ready, const std::string& status)>& onReady);

    // The standard events, each with its standard parameter.
    void LogLevelStart(const std::string& level) { Log("level_start", "level_name", level); }
    void LogLevelEnd(const std::string& level) { Log("level_end", "level_name", level); }
    void LogLevelUp(const std::string& character) { Log("level_up", "character", character); }
    void LogAdImpression(const std::string& format) { Log("ad_impression", "ad_format", format); }
    void LogSelectItem(const std::string& item) { Log("select_item", "item_list_name", item); }
    /// A custom event with one string parameter.
    void Log(const std::string& event, const std::string& parameter, const std::string& value);

    struct Entry {
        double time;
        std::string event, parameter, value;
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::function<double()> clock_;
    std::vector<Entry> entries_;
};

}  // namespace lumen
