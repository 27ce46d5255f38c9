/*
 * Routes each message to whoever is listening. Log::Write first copies warnings and errors to the
 * newest live LogCapture, then hands the message to the newest live PlainLog or, without one, to
 * the spdlog logger. Captures and plain logs each form a stack through _previous, so objects of
 * one kind must be destroyed in the reverse order of their creation.
 */
#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <ostream>

namespace Fennick::Platform {

namespace {
// The log is the process's own channel, like stderr: the active capture is its only state.
LogCapture*& ActiveCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

PlainLog*& ActivePlainLog() {
    static PlainLog* plain = nullptr;
    return plain;
}

spdlog::logger& Logger() {
    // Built once, on first use: spdlog refuses a second logger registered under the same name.
    static auto logger = [] {
        auto l = spdlog::stderr_color_mt("runegrove");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return l;
    }();
    return *logger;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level != LogLevel::Info) {
        // Runs before the plain log's early return, so a capture sees the message in either case.
        if (LogCapture* capture = ActiveCapture()) capture->_entries.push_back({level, std::string(message)});
    }
    if (PlainLog* plain = ActivePlainLog()) {
        // Other threads log too (sound, tasks); the stream is not theirs to share unguarded.
        static std::mutex lock;
        // The mutex is static, so all plain logs share it, even those writing to different
        // streams.
        const std::scoped_lock guard(lock);
        if (level != LogLevel::Info)
            plain->_to << (level == LogLevel::Warning ? "warning: " : "error: ") << message << "\n";
        return;
    }
    switch (level) {
        case LogLevel::Info:
            // Passed as an argument, not as the format, so braces in the message are printed as
            // they stand.
            Logger().info("{}", message);
            break;
        case LogLevel::Warning:
            Logger().warn("{}", message);
            break;
        case LogLevel::Error:
            Logger().error("{}", message);
            break;
    }
}

// Affects the spdlog logger only; captures and plain logs work as before.
void Log::SetQuiet(bool quiet) { Logger().set_level(quiet ? spdlog::level::warn : spdlog::level::info); }

// _previous is read in the initialiser list, before the body overwrites the active pointer. The
// stream is held by reference and must outlive this object.
PlainLog::PlainLog(std::ostream& to) : _to(to), _previous(ActivePlainLog()) { ActivePlainLog() = this; }

PlainLog::~PlainLog() { ActivePlainLog() = _previous; }

LogCapture::LogCapture() : _previous(ActiveCapture()) { ActiveCapture() = this; }

LogCapture::~LogCapture() { ActiveCapture() = _previous; }

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& e : _entries) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Warnings() const {
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.level == LogLevel::Warning) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.level == LogLevel::Error) out.push_back(e.message);
    return out;
}

// Compares the whole text: "disk" does not find "disk full". Info lines are never captured, so
// they are never found.
bool LogCapture::Contains(std::string_view message) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.message == message; });
}

}  // namespace Fennick::Platform
