// The game's log: every line goes to standard error; warnings and errors are also kept in memory,
// so the automation driver can answer `errors` and tests can check that a fault was reported.
#pragma once

#include <sstream>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    long frame = 0;
    LogLevel level = LogLevel::Info;
    std::string message;
};

class Log {
public:
    template <class... Args>
    static void Info(const Args&... args) {
        Write(LogLevel::Info, Join(args...));
    }
    template <class... Args>
    static void Warn(const Args&... args) {
        Write(LogLevel::Warning, Join(args...));
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Write(LogLevel::Error, Join(args...));
    }

    static void Write(LogLevel level, const std::string& message);

    // Warnings and errors since the start of the run (or the last Clear).
    static const std::vector<LogEntry>& Problems();
    static void Clear();
    // Silences standard error (tests that provoke faults on purpose); problems are still kept.
    static void SetQuiet(bool quiet);
    // The frame number stamped on new entries; the engine keeps it current.
    static void SetFrame(long frame);

private:
    template <class... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};
