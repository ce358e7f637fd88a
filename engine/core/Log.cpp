/*
 * Sends each entry to stderr if it reaches the console threshold, then to the registered sinks.
 * One mutex guards the threshold, the sink table and the id counter, and it stays held while sinks
 * run, so a sink must not call back into Log. LogCapture is a sink bound to an object's lifetime:
 * its constructor registers it and its destructor removes it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace lumen {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Warning;
    // Ordered by id, so sinks run in the order they were added.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};

// Built on first use, so logging works from other static initializers whatever their order.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Off needs its own test: an entry written at level Off would otherwise pass as 3 >= 3.
    if (level >= s.consoleLevel && s.consoleLevel != LogLevel::Off)
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (s.sinks.empty()) return;
    LogEntry entry{level, std::string(text)};
    for (auto& [id, sink] : s.sinks) sink(entry);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
    std::lock_guard lock(State().mutex);
    return State().consoleLevel;
}

LogLevel Log::ParseLevel(std::string_view name, LogLevel fallback) {
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    if (name == "off") return LogLevel::Off;
    return fallback;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& e : entries_)
        if (e.level == level && e.text == text) return true;
    return false;
}

bool LogCapture::ContainsText(std::string_view text) const {
    for (auto& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace lumen
