/*
 * Translates one SDL event at a time into at most one raw input event, with positions converted
 * from window to reference coordinates. Mouse and touch share the pointer kinds and are told apart
 * by the finger number: -1 for the mouse, 0 and up for touches. The only state kept between events
 * is the map from SDL's finger ids to these small numbers.
 */
#include "platform/backend/sdl/SdlEvents.h"

#include <set>

#include "platform/render/Screen.h"

namespace {

Vec2 FromWindow(float x, float y) {
    return Screen::WindowToReference({x, y});
}

RawInputEvent Pointer(RawInputKind kind, int finger, Vec2 position) {
    RawInputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = position;
    // A move counts as down here, which holds for a touch; the mouse branch overwrites it from the
    // button state.
    e.down = kind != RawInputKind::PointerUp;
    return e;
}

RawInputEvent Of(RawInputKind kind) {
    RawInputEvent e;
    e.kind = kind;
    return e;
}

}  // namespace

std::string SdlEventTranslator::KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    // SDL numbers the keypad digits 1 to 9 in a row with 0 after the 9, so 0 needs its own case
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    switch (key) {
        case SDLK_KP_0:
            return "0";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_AC_BACK:
            return "Escape";  // a handheld's back button means the same as Escape
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
            return "Return";
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_BACKSPACE:
            return "Backspace";
        default:
            // An empty name marks a key the game doesn't know, and Translate drops the event.
            return "";
    }
}

// Gives each touching finger the lowest number not in use and keeps it until the finger lifts.
// With fingers 0 and 1 down, lifting the first frees 0; the next new finger gets 0 while the other
// stays 1.
int SdlEventTranslator::FingerFor(SDL_FingerID id, bool up) {
    int finger = 0;
    if (auto it = fingers.find(id); it != fingers.end()) {
        finger = it->second;
    } else {
        // Also for a finger never seen going down (it was down before the window had focus).
        std::set<int> taken;
        for (auto& entry : fingers) taken.insert(entry.second);
        while (taken.count(finger)) ++finger;
        fingers[id] = finger;
    }
    // Erased only after the number has been read, so the up event still carries the number its
    // down event had.
    if (up) fingers.erase(id);
    return finger;
}

std::optional<RawInputEvent> SdlEventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes up from touches are dropped, since the finger events
            // already report them; other buttons than the left give no pointer.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? RawInputKind::PointerDown : RawInputKind::PointerUp, -1,
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            RawInputEvent e =
                Pointer(RawInputKind::PointerMove, -1,
                        FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            // Moves are reported with no button held too, so hovering arrives as a move that is
            // not down.
            e.down = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: a touch made up from the mouse would repeat the mouse event as a
            // second pointer.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            RawInputKind kind = event.type == SDL_FINGERDOWN ? RawInputKind::PointerDown
                                : event.type == SDL_FINGERUP ? RawInputKind::PointerUp
                                                             : RawInputKind::PointerMove;
            int finger = FingerFor(event.tfinger.fingerId, kind == RawInputKind::PointerUp);
            // Touch coordinates are normalised to the window.
            return Pointer(kind, finger,
                           FromWindow(event.tfinger.x * Screen::WindowWidth(),
                                      event.tfinger.y * Screen::WindowHeight()));
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key gives one down and one up; repeated characters
            // still come through as text input.
            if (event.key.repeat) return std::nullopt;
            std::string name = KeyName(event.key.keysym.sym);
            if (name.empty()) return std::nullopt;
            RawInputEvent e = Of(RawInputKind::Key);
            e.key = name;
            e.down = event.type == SDL_KEYDOWN;
            return e;
        }
        case SDL_TEXTINPUT: {
            RawInputEvent e = Of(RawInputKind::Text);
            e.text = event.text.text;
            return e;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            RawInputEvent e = Of(RawInputKind::Wheel);
            float notches = event.wheel.preciseY;
            // A flipped wheel reports its movement with the opposite sign, so it is negated to
            // give both settings the same direction.
            e.wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
            return e;
        }
        case SDL_WINDOWEVENT:
            // Losing focus and going to the background both become Pause, and nothing here merges
            // them, so two can arrive in a row.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return Of(RawInputKind::Pause);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return Of(RawInputKind::Resume);
            return std::nullopt;
        case SDL_APP_WILLENTERBACKGROUND:
            return Of(RawInputKind::Pause);
        case SDL_APP_DIDENTERFOREGROUND:
            return Of(RawInputKind::Resume);
        default:
            return std::nullopt;
    }
}
