/*
 * Keeps one output file and one frame counter for the whole process. Open replaces a file already
 * open and restarts the count at 0; a Frame takes its start time when built and writes its line
 * when destroyed.
 */
#include "platform/backend/FrameTimeLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
std::FILE* file = nullptr;
long frameCount = 0;
}  // namespace

bool FrameTimeLog::Open(const std::string& path) {
    Close();
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        Log::Error("frame times: cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    frameCount = 0;
    return true;
}

void FrameTimeLog::Close() {
    if (file) std::fclose(file);
    file = nullptr;
}

bool FrameTimeLog::IsOpen() {
    return file != nullptr;
}

FrameTimeLog::Frame::Frame(Engine& e) : engine(e), timed(file != nullptr) {
    if (timed) start = std::chrono::steady_clock::now();
}

FrameTimeLog::Frame::~Frame() {
    // A Frame built before Open has no start time, and one that outlives Close has no file.
    if (!timed || !file) return;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(file, "%ld %d %.3f\n", frameCount++, engine.CurrentScene().index, ms);
    std::fflush(file);
}
