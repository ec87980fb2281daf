// An opt-in record of how long each frame's work took, for benchmarks (`--frame-times FILE`): one
// line per frame, "<frame> <scene index> <milliseconds>", written and flushed as the frame ends, so
// a reader on a pipe learns at once when the first frame is on screen. The time covers the
// engine's frame and, in a window, drawing and presenting it (with vsync, presenting waits for the
// display, so a window's frame is never shorter than its refresh); not the delay that paces a loop
// without vsync. A frame is counted to the scene current at its end, so the frame that loads a
// scene counts to that scene.
//
// Closed (the default), a timed frame costs one test of a flag.
#pragma once

#include <chrono>
#include <string>

class Engine;

class FrameTimeLog {
public:
    // Truncates the file; false, logged, when it cannot be written.
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();

    // Times the frame run while it lives; placed by the backends around one frame's work.
    class Frame {
    public:
        explicit Frame(Engine& engine);
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

    private:
        Engine& engine;
        bool timed;
        std::chrono::steady_clock::time_point start;
    };
};
