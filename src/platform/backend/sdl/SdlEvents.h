// SDL's events as the game's raw input. Positions go from window pixels to reference pixels
// (Screen::WindowToReference), so the input layer sees the same numbers as from the driver. The
// mouse is finger -1; touch fingers get small numbers from 0 (the lowest free one when a finger goes
// down), because SDL's own finger ids can be any 64-bit value. Key repeats are dropped: a held key is
// one down and one up.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "platform/input/InputEvents.h"

class SdlEventTranslator {
public:
    // The raw event for an SDL event, or nothing for events that are not input (or not ours:
    // the mouse events SDL makes up from touches and the reverse).
    std::optional<RawInputEvent> Translate(const SDL_Event& event);

    // The game's name of a key ("Escape", "Left", "A", "7"...), empty for keys the game does not use.
    static std::string KeyName(SDL_Keycode key);

private:
    int FingerFor(SDL_FingerID id, bool up);
    std::map<SDL_FingerID, int> fingers;
};
