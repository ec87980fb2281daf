// What the player is doing this frame: the pointer (the mouse, or touches with finger identifiers),
// keys, the wheel, text typed, and whether the application is paused; plus what the device is (its
// type and system language).
//
// The backend calls Input::Install(engine) once; from then on, at the start of every frame (the
// engine's input phase) the raw events the backend or the automation driver queued are applied in
// their order, and the queries below answer for the whole frame. A press and a release inside one
// frame still count as a press this frame and a release this frame.
//
// One pointer model for every device: touches exist while a finger is down, in the order they
// began; a touch that ended is listed once more, in the frame it ended, with phase Ended. The
// primary pointer is the first touch when there is one, the mouse otherwise, and the mouse queries
// (MousePosition, GetMouseButton(0)...) answer for it, so code written for the mouse works with a
// finger. Positions are reference pixels: origin top-left, y down.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended };
enum class DeviceType { Desktop, Handheld };

// One pointer as seen this frame: a touch, or the mouse (fingerId -1).
struct Touch {
    int fingerId = -1;
    Vec2 position;
    Vec2 deltaPosition;  // since the end of the previous frame, or since it went down this frame
    TouchPhase phase = TouchPhase::Stationary;
    bool held = false;      // down at the end of this frame
    bool pressed = false;   // went down this frame (also when it was released again in this frame)
    bool released = false;  // went up this frame
    Vec2 pressPosition;     // where it last went down
    Vec2 releasePosition;   // where it went up, when released this frame
};

class Input {
public:
    // Plugs the input layer into the engine's input phase and starts from a clean state. The
    // device's type and language are kept: the backend may set them before or after.
    static void Install(Engine& engine);
    static void Uninstall(Engine& engine);

    // --- pointer ---
    static int TouchCount();
    static Touch GetTouch(int index);  // a default Touch when the index is out of range
    static const std::vector<Touch>& Touches();
    // The touch of a finger (also in the frame it lifted), or none.
    static std::optional<Touch> FindTouch(int fingerId);
    static Touch PrimaryPointer();
    static Vec2 MousePosition();
    static bool GetMouseButton(int button);  // only button 0 exists: the primary pointer
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // --- keys, buttons, axes, text ---
    // Key names: "Escape", "Left", "Right", "Up", "Down", "Space", "Return", "Backspace", "A".."Z",
    // "0".."9"; letters and names are matched without regard to case.
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    static bool GetButton(const std::string& name);  // "Jump" is Space
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static float GetAxis(const std::string& name);  // "Mouse ScrollWheel": this frame's wheel delta
    static const std::string& TextThisFrame();

    // --- device and application ---
    static bool IsDesktop();
    static DeviceType GetDeviceType();
    static void SetDeviceType(DeviceType type);
    // The device's language as a system-language number (0..42, 42 unknown). Until set, it is read
    // from the environment's locale.
    static int SystemLanguage();
    static void SetSystemLanguage(int language);
    // POSIX locale names ("fr_FR.UTF-8", "de", "zh_TW", "C") to system-language numbers.
    static int LanguageFromLocale(const std::string& locale);
    // LC_ALL, then LC_MESSAGES, then LANG, as POSIX reads them.
    static int LanguageFromEnvironment();
    static bool IsPaused();
    // Raised with true when the application goes to the background, false when it comes back.
    static inline Event<bool> onApplicationPause;

    static constexpr int LANGUAGE_UNKNOWN = 42;

    // Applies the queued raw events as one frame; the input phase calls it.
    static void BeginFrame();
};
