#pragma once
// The process-wide diagnostic log: three levels, a console threshold, and captures for tests.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lumen {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Entries at or above `level` are printed to stderr (default: Warning).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    static LogLevel ParseLevel(std::string_view name, LogLevel fallback);

    using Sink = std::function<void(const LogEntry&)>;
    /// Adds a sink that sees every entry; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Records every log entry while alive; tests use it to assert on logged texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsText(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sinkId_ = -1;
};

}  // namespace lumen
