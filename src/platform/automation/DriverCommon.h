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

bool ReadNumber(const Json& c, const char* key, double& out, std::string& error);
// A whole number from 0.
bool ReadCount(const Json& c, const char* key, long& out, std::string& error);
// "x" and "y", or the [x, y] under `key`; in screen space (reference pixels), or in world units
// through the main camera when "space" is "world". The result is in screen space.
bool ReadPoint(const Json& c, Vec2& out, std::string& error);
bool ReadPoint(const Json& c, const char* key, Vec2& out, std::string& error);
// "finger": a touch finger from 0; absent means the mouse (-1).
bool ReadFinger(const Json& c, int& finger, std::string& error);
// A key name as the input layer spells it ("escape" and "a" are read as "Escape" and "A").
bool KeyName(const std::string& given, std::string& key);

void PushPointer(RawInputKind kind, int finger, Vec2 screen);

}  // namespace DriverCommon
