// Raw input as the backends (the window, or the automation driver) hand it to the game. Positions
// are already in reference-resolution pixels: origin top-left, y down, so thresholds such as a
// 10-pixel tap mean the same on every screen. The input layer applies the queue at the start of a
// frame, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

enum class RawInputKind { PointerDown, PointerMove, PointerUp, Key, Text, Wheel, Pause, Resume };

struct RawInputEvent {
    RawInputKind kind = RawInputKind::PointerMove;
    int finger = -1;  // -1: the mouse; 0 and up: a touch finger identifier
    Vec2 position;
    std::string
        key;  // "Escape", "Left", "Right", "Up", "Down", "Space", "Return", "Backspace", "A".."Z", "0".."9"
    bool down = false;
    std::string text;
    float wheel = 0;
};

class InputQueue {
public:
    static void Push(RawInputEvent event) { Events().push_back(std::move(event)); }
    static std::vector<RawInputEvent> Take() {
        std::vector<RawInputEvent> taken;
        taken.swap(Events());
        return taken;
    }
    static bool Empty() { return Events().empty(); }

private:
    static std::vector<RawInputEvent>& Events() {
        static std::vector<RawInputEvent> events;
        return events;
    }
};
