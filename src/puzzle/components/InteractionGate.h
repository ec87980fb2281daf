// Whether the puzzle takes the player's input now. The puzzle's controller owns that state (it
// closes the gate while an answer's feedback plays) and registers a reader here when it starts;
// the answer widgets and the zoom only ask. Without a reader the gate is open, so a component
// placed in a scene without the controller still works.
#pragma once

#include <functional>

class InteractionGate {
public:
    static void SetReader(std::function<bool()> reader) { Reader() = std::move(reader); }
    static void ClearReader() { Reader() = nullptr; }
    static bool IsOpen() {
        const auto& reader = Reader();
        return reader ? reader() : true;
    }

private:
    static std::function<bool()>& Reader() {
        static std::function<bool()> reader;
        return reader;
    }
};
