// Small helpers the driver's command files share: failure answers, reading a command's arguments,
// and queueing pointer events.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/input/InputEvents.h"

namespace DriverCommon {

inline Json Fail(const std::string& error) {
    return {{"ok", false}, {"error", error}};
}

// A command runs at most this many frames: an hour of game time. A script that means to wait
// longer says so in several commands; a typo of a few digits does not run the game for years.
inline constexpr long MAX_FRAMES = 60L * 60 * 60;
inline constexpr double MAX_SECONDS = MAX_FRAMES / 60.0;
// The wall clock stays within the years a device's clock can show (up to the end of 9999).
inline constexpr double MAX_CLOCK_SECONDS = 253402300799.0;
// Positions and wheel steps beyond this are no place on any screen or map.
inline constexpr double MAX_COORDINATE = 1e7;
// The largest window side, as the --window option takes it.
inline constexpr long MAX_WINDOW_SIDE = 16384;

bool ReadNumber(const Json& c, const char* key, double& out, std::string& error);
// A number within [min, max].
bool ReadNumber(const Json& c, const char* key, double min, double max, double& out, std::string& error);
// A whole number from 0 to `max`.
bool ReadCount(const Json& c, const char* key, long& out, std::string& error, long max = MAX_FRAMES);
// Seconds of game time from 0 to MAX_SECONDS; `out` keeps its value (the default) when the key is absent.
bool ReadDuration(const Json& c, const char* key, double& out, std::string& error);
// "x" and "y", or the [x, y] under `key`; in screen space (reference pixels), or in world units
// through the main camera when "space" is "world". The result is in screen space.
bool ReadPoint(const Json& c, Vec2& out, std::string& error);
bool ReadPoint(const Json& c, const char* key, Vec2& out, std::string& error);
// A text under `key`, or `fallback` when the key is absent; anything else there is an error.
bool ReadText(const Json& c, const char* key, const std::string& fallback, std::string& out,
              std::string& error);
// "finger": a touch finger from 0; absent means the mouse (-1).
bool ReadFinger(const Json& c, int& finger, std::string& error);
// A key name as the input layer spells it ("escape" and "a" are read as "Escape" and "A").
bool KeyName(const std::string& given, std::string& key);

void PushPointer(RawInputKind kind, int finger, Vec2 screen);

}  // namespace DriverCommon
