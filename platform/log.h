// The engine's log. Warnings and errors are what the game calls "written to the log".
#pragma once

#include <spdlog/fmt/fmt.h>

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace Fennick::Platform {

enum class LogLevel { Info, Warning, Error };

namespace Log {

void Write(LogLevel level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
// Messages whose exact words the game defines are written as they stand.
inline void WarnText(std::string_view message) { Write(LogLevel::Warning, message); }
inline void ErrorText(std::string_view message) { Write(LogLevel::Error, message); }

// Hides info lines (tools that print JSON on standard output keep it clean).
void SetQuiet(bool quiet);

}  // namespace Log

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Collects the warnings and errors written while it lives, for tests to assert on.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Messages() const;
    std::vector<std::string> Warnings() const;
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view message) const;
    void Clear() { _entries.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> _entries;
    LogCapture* _previous = nullptr;
};

// While it lives, the log's warnings and errors go to `to` as plain lines ("warning: ...",
// "error: ...") instead of time-stamped ones on stderr, and info lines are dropped: a
// command-line tool's messages read like its own.
class PlainLog {
public:
    explicit PlainLog(std::ostream& to);
    PlainLog(const PlainLog&) = delete;
    PlainLog& operator=(const PlainLog&) = delete;
    ~PlainLog();

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::ostream& _to;
    PlainLog* _previous = nullptr;
};

}  // namespace Fennick::Platform
