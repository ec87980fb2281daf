/*
 * Reads and checks the arguments of automation commands, and turns key names and pointer positions
 * into what the input queue takes. The readers return false with a message ready for the script,
 * so a command can pass it straight on as its failure. Points pass through ToScreen on the way, so
 * callers work in screen coordinates whichever space the script used. PushPointer expects such a
 * converted point.
 */
#include "platform/automation/DriverCommon.h"

#include <cctype>
#include <cmath>

#include "platform/render/Camera.h"

namespace DriverCommon {

namespace {
// A bound as a script writes it: 3600, not 3600.0.
std::string Text(double v) {
    // The size limit keeps the cast within the range of long long and sends infinity to the other
    // branch.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return registry_detail::WriteFloat(v).dump();
}
}  // namespace

bool ReadNumber(const Json& c, const char* key, double& out, std::string& error) {
    // The presence test must come first, because indexing a const Json by a missing key is
    // undefined. Infinity and NaN are refused, which lets callers compare and convert the value
    // freely.
    if (!c.contains(key) || !c[key].is_number() || !std::isfinite(c[key].get<double>())) {
        error = std::string("\"") + key + "\" is a number";
        return false;
    }
    out = c[key].get<double>();
    return true;
}

bool ReadNumber(const Json& c, const char* key, double min, double max, double& out, std::string& error) {
    double v;
    if (!ReadNumber(c, key, v, error)) return false;
    // The value waits in a local until it has passed, so a refused number leaves the caller's
    // variable as it was. With bounds 0 and 3600, an "s" of 5000 answers: "s" is 5000, out of
    // range (0 to 3600).
    if (!(v >= min && v <= max)) {
        error = std::string("\"") + key + "\" is " + c[key].dump() + ", out of range (" + Text(min) + " to " +
                Text(max) + ")";
        return false;
    }
    out = v;
    return true;
}

bool ReadCount(const Json& c, const char* key, long& out, std::string& error, long max) {
    long v = 0;
    std::string why;
    // A number written as 3.0 is refused, since JSON stores it as a float. The reason from
    // ReadInteger is dropped in favour of one message that names the range and the value given.
    if (!c.contains(key) || !c[key].is_number_integer() || !registry_detail::ReadInteger(c[key], v, why) ||
        v < 0 || v > max) {
        error = std::string("\"") + key + "\" is a whole number from 0 to " + std::to_string(max);
        if (c.contains(key)) error += ", not " + c[key].dump();
        return false;
    }
    out = v;
    return true;
}

bool ReadText(const Json& c, const char* key, const std::string& fallback, std::string& out,
              std::string& error) {
    // Only an absent key takes the fallback; a null is present but not a string, so it is refused.
    if (!c.contains(key)) {
        out = fallback;
        return true;
    }
    if (!c[key].is_string()) {
        error = std::string("\"") + key + "\" is a text, not " + c[key].dump();
        return false;
    }
    out = c[key].get<std::string>();
    return true;
}

bool ReadDuration(const Json& c, const char* key, double& out, std::string& error) {
    // Success with the output untouched: the caller must set its default first, as Drag does with
    // 0.25.
    if (!c.contains(key)) return true;
    if (ReadNumber(c, key, 0, MAX_SECONDS, out, error)) return true;
    error += ": seconds of game time";
    return false;
}

namespace {
bool ToScreen(const Json& c, Vec2 p, Vec2& out, std::string& error) {
    std::string space =
        c.contains("space") && c["space"].is_string() ? c["space"].get<std::string>() : "screen";
    if (space == "screen") {
        out = p;
        return true;
    }
    if (space != "world") {
        error = "\"space\" is \"screen\" or \"world\"";
        return false;
    }
    // The camera is needed only for world positions, so screen positions work in a scene without
    // one. World points are taken to lie on the plane z = 0.
    Camera* camera = Camera::Main();
    if (!camera) {
        error = "world positions need a main camera, and the scene has none";
        return false;
    }
    out = camera->WorldToScreen(Vec3(p.x, p.y, 0));
    return true;
}
}  // namespace

bool ReadPoint(const Json& c, Vec2& out, std::string& error) {
    double x, y;
    if (!ReadNumber(c, "x", -MAX_COORDINATE, MAX_COORDINATE, x, error) ||
        !ReadNumber(c, "y", -MAX_COORDINATE, MAX_COORDINATE, y, error)) {
        // When a coordinate is missing, the message names both keys, so {"x": 5} is told about the
        // pair. When both are present, the more exact message from ReadNumber stays.
        if (!c.contains("x") || !c.contains("y")) error = "\"x\" and \"y\" are numbers";
        return false;
    }
    return ToScreen(c, {static_cast<float>(x), static_cast<float>(y)}, out, error);
}

bool ReadPoint(const Json& c, const char* key, Vec2& out, std::string& error) {
    auto coordinate = [](const Json& v) {
        return v.is_number() && std::fabs(v.get<double>()) <= MAX_COORDINATE;
    };
    // The size is tested before the elements are read. A NaN fails the comparison in the lambda,
    // so it is refused like a coordinate out of range.
    if (!c.contains(key) || !c[key].is_array() || c[key].size() != 2 || !coordinate(c[key][0]) ||
        !coordinate(c[key][1])) {
        error = std::string("\"") + key + "\" is a point [x, y] of numbers within " + Text(MAX_COORDINATE);
        return false;
    }
    return ToScreen(c, {c[key][0].get<float>(), c[key][1].get<float>()}, out, error);
}

bool ReadFinger(const Json& c, int& finger, std::string& error) {
    // -1 stands for the mouse, and an explicit null means the same as leaving the key out.
    finger = -1;
    if (!c.contains("finger") || c["finger"].is_null()) return true;
    // Compared as long long, so a large number is refused before it could be cut down to an int.
    if (!c["finger"].is_number_integer() || c["finger"].get<long long>() < 0 ||
        c["finger"].get<long long>() > 1000) {
        error = "\"finger\" is a touch finger number from 0 (leave it out for the mouse)";
        return false;
    }
    finger = c["finger"].get<int>();
    return true;
}

// Ignores case and hands back one fixed spelling: "escape" gives "Escape" and "a" gives "A". An
// unknown name leaves `key` unchanged.
bool KeyName(const std::string& given, std::string& key) {
    static const char* const NAMED[] = {"Escape", "Left",  "Right",  "Up",
                                        "Down",   "Space", "Return", "Backspace"};
    auto lower = [](std::string s) {
        // tolower is undefined for negative values, which a plain char can hold for bytes outside
        // ASCII, hence the cast to unsigned char.
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    for (const char* name : NAMED)
        if (lower(given) == lower(name)) {
            key = name;
            return true;
        }
    if (given.size() == 1 && std::isalnum(static_cast<unsigned char>(given[0]))) {
        key = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(given[0]))));
        return true;
    }
    return false;
}

void PushPointer(RawInputKind kind, int finger, Vec2 screen) {
    RawInputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = screen;
    InputQueue::Push(e);
}

}  // namespace DriverCommon
