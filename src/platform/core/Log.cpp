/*
 * Prints log lines to standard error unless silenced, and keeps warnings and errors, stamped with
 * the frame last set, in state shared by all callers.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace {
std::vector<LogEntry> problems;
bool quiet = false;
long currentFrame = 0;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    if (level != LogLevel::Info) problems.push_back({currentFrame, level, message});
    if (!quiet) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

// Hands out the live list, so a later Write or Clear changes it under the caller's reference.
const std::vector<LogEntry>& Log::Problems() {
    return problems;
}
void Log::Clear() {
    problems.clear();
}
void Log::SetQuiet(bool q) {
    quiet = q;
}
void Log::SetFrame(long frame) {
    currentFrame = frame;
}
