// The driver's commands that look at the game without running it: find, pick, prefs and clock.
#include <algorithm>
#include <limits>
#include <map>

#include "platform/automation/Driver.h"
#include "platform/automation/DriverCommon.h"
#include "platform/automation/DriverValues.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Picking.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"
#include "platform/ui/UiEvents.h"

using DriverCommon::Fail;
using DriverValues::Number;
using DriverValues::Vector;

namespace {

// The map is built on the first call, so registrations can arrive from other files' start-up code.
// It is ordered by name, so Describe runs the details in alphabetical order, whatever order they
// were registered in.
std::map<std::string, Driver::FindDetail>& Details() {
    static std::map<std::string, Driver::FindDetail> details;
    return details;
}

// What a prefs read answers for a key that has nothing stored: `value` is given back as it was
// registered, and only to a read of the same `type`.
struct StoreDefault {
    StoredType type;
    Json value;
};
std::map<std::string, StoreDefault>& StoreDefaults() {
    static std::map<std::string, StoreDefault> defaults;
    return defaults;
}

// A world rectangle as the screen shows it: the minimum corner is its top-left there.
Rect ScreenRect(const Camera& camera, Rect world) {
    // Two opposite corners are projected and then sorted, because the axes may run the other way
    // on screen. Corners that land at (100, 500) and (300, 400) give the rectangle {100, 400, 200,
    // 100}.
    Vec2 a = camera.WorldToScreen(Vec3(world.x, world.y, 0));
    Vec2 b = camera.WorldToScreen(Vec3(world.x + world.width, world.y + world.height, 0));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// One entry of Find's answer. Without a camera nothing can be placed on the screen, so "screen"
// and "rect" are left out rather than set to null.
Json Describe(const GameObject& o, const Camera* camera) {
    Vec3 position = o.Position();
    Json entry = {{"path", o.Path()},
                  {"shown", o.ActiveInHierarchy()},
                  {"position", Vector(position)},
                  {"order", Renderer::DrawOrderOf(&o)}};
    if (camera) {
        entry["screen"] = Vector(camera->WorldToScreen(position));
        if (const Collider* collider = o.GetComponent<Collider>())
            entry["rect"] = DriverValues::RectJson(ScreenRect(*camera, collider->Bounds()));
    }
    // Details run last, on the finished entry, so one that writes an existing key such as "rect"
    // replaces the value set above.
    for (auto& [name, detail] : Details()) detail(o, entry);
    return entry;
}

const char* StoredTypeName(StoredType t) {
    switch (t) {
        case StoredType::Int:
            return "int";
        case StoredType::Float:
            return "float";
        case StoredType::String:
            return "string";
    }
    return "int";
}

// Leaves `t` untouched when it returns false. The spelling must match exactly; "Int" is refused.
bool ParseStoredType(const Json& j, StoredType& t) {
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if (s == "int")
        t = StoredType::Int;
    else if (s == "float")
        t = StoredType::Float;
    else if (s == "string")
        t = StoredType::String;
    else
        return false;
    return true;
}

// PrefsCommand calls this only when the key is stored as type `t`, so the 0 and "" passed as
// fallbacks do not stand in for a missing key there.
Json ReadStored(const std::string& key, StoredType t) {
    switch (t) {
        case StoredType::Int:
            return Store::GetInt(key, 0);
        case StoredType::Float:
            return Number(Store::GetFloat(key, 0));
        case StoredType::String:
            return Store::GetString(key, "");
    }
    return nullptr;
}

// Writes `v` under `key` as `type`; false with `error` when the value does not fit that type (a
// number out of an int's or a float's range is refused, never wrapped or stored as something else).
bool WriteStored(const std::string& key, StoredType type, const Json& v, std::string& error) {
    auto Refused = [&] {  // the value fits its type, but the store would not write it
        error = "the store did not take " + v.dump() + " for \"" + key + "\" (see errors)";
        return false;
    };
    switch (type) {
        case StoredType::Int: {
            int32_t i = 0;
            // Booleans are taken first because JSON does not count them as numbers: true is stored
            // as 1, false as 0. A number written as 2.0 is a float in JSON and is refused, even
            // though it is whole.
            if (v.is_boolean()) {
                i = v.get<bool>() ? 1 : 0;
            } else if (!v.is_number_integer()) {
                error = "an int is set from a whole number (or true/false)";
                return false;
            } else if (!registry_detail::ReadInteger(v, i, error)) {
                error = "an int is set from a whole number: " + error;
                return false;
            }
            if (Store::SetInt(key, i)) return true;
            return Refused();
        }
        case StoredType::Float: {
            float f = 0;
            if (!Codec<float>::FromJson(f, v, ResolveContext::ByPath(), error)) {
                error = "a float is set from a number: " + error;
                return false;
            }
            if (Store::SetFloat(key, f)) return true;
            return Refused();
        }
        case StoredType::String:
            if (!v.is_string()) {
                error = "a string is set from a string";
                return false;
            }
            if (Store::SetString(key, v.get<std::string>())) return true;
            return Refused();
    }
    return false;
}

}  // namespace

// A null value removes the default, so null itself cannot be registered as one. Registering a key
// again replaces both its type and its value.
void Driver::RegisterStoreDefault(const std::string& key, StoredType type, Json value) {
    if (value.is_null())
        StoreDefaults().erase(key);
    else
        StoreDefaults()[key] = {type, std::move(value)};
}

// Registering under a name already in use replaces the earlier detail, and an empty function
// removes it.
void Driver::RegisterFindDetail(const std::string& name, FindDetail detail) {
    if (detail)
        Details()[name] = std::move(detail);
    else
        Details().erase(name);
}

// The criteria given are combined: an object must meet all of them. They are checked to be strings
// before anything is looked up, since the get<std::string>() calls further down would throw on
// another kind of value.
Json Driver::Find(const Json& c) {
    static const char* const KEYS[] = {"component", "name", "tag", "path"};
    bool any = false;
    for (const char* key : KEYS) {
        if (!c.contains(key)) continue;
        if (!c[key].is_string()) return Fail(std::string("\"") + key + "\" is a string");
        any = true;
    }
    if (!any) return Fail("find needs a \"component\", \"name\", \"tag\" or \"path\"");
    // Stays null when no "component" is asked for, and `matches` then skips the component test.
    const TypeInfo* type = nullptr;
    if (c.contains("component")) {
        type = Registry::Find(c["component"].get<std::string>());
        if (!type || type->kind != TypeKind::Component)
            return Fail("no component type '" + c["component"].get<std::string>() + "'");
    }
    auto matches = [&](GameObject* o) {
        if (c.contains("name") && o->name != c["name"].get<std::string>()) return false;
        if (c.contains("tag") && o->tag != c["tag"].get<std::string>()) return false;
        // A component of a derived type counts too, through IsA. Components whose type is not
        // registered cannot match.
        if (type) {
            bool carries = false;
            for (Component* comp : o->GetComponents<Component>())
                if (const TypeInfo* t = Registry::Of(comp); t && t->IsA(type)) carries = true;
            if (!carries) return false;
        }
        return true;
    };
    // Every object, shown or not, in scene order: the services scene first, then the current one.
    std::vector<GameObject*> found;
    // A path names at most one object, and the other criteria still apply to it. A path that leads
    // nowhere gives an empty list with "ok" true, not a failure.
    if (c.contains("path")) {
        GameObject* o = engine.FindByPath(c["path"].get<std::string>());
        if (o && matches(o)) found.push_back(o);
    } else {
        engine.Walk([&](GameObject* o) {
            if (matches(o)) found.push_back(o);
            return true;
        });
    }
    const Camera* camera = Camera::Main();
    Json objects = Json::array();
    for (GameObject* o : found) objects.push_back(Describe(*o, camera));
    return {{"ok", true}, {"objects", objects}};
}

// Answers what a press at the point would reach, without pressing. The point is echoed as "screen"
// in screen space, so a caller who gave world units sees where it landed.
Json Driver::Pick(const Json& c) {
    Vec2 at;
    std::string error;
    if (!DriverCommon::ReadPoint(c, at, error)) return Fail(error);
    // The interface is on top: an element hit there takes the press (its receiver, or the graphic
    // that swallows it), and the colliders behind it get nothing.
    UiHit hit = UiRaycast(at);
    if (hit.graphic) {
        GameObject* reached = hit.receiver ? hit.receiver : hit.graphic;
        return {{"ok", true}, {"path", reached->Path()}, {"interface", true}, {"screen", Vector(at)}};
    }
    Collider* collider = Picking::Pick(at);
    // Hitting nothing is a valid answer: "ok" stays true and "path" is null.
    Json a = {{"ok", true}, {"path", collider ? Json(collider->Object()->Path()) : Json()}};
    // The registered type gives the collider's concrete name; the plain word "Collider" covers a
    // type the registry does not know.
    if (collider) a["component"] = Registry::Of(collider) ? Registry::Of(collider)->name : "Collider";
    a["screen"] = Vector(at);
    return a;
}

// Handles delete, set and read in that order. A delete returns at once, so a "set" beside it is
// ignored. A set goes on into the read below, so its reply shows what the store now holds.
Json Driver::PrefsCommand(const Json& c) {
    if (!c.contains("key") || !c["key"].is_string() || c["key"].get<std::string>().empty())
        return Fail("prefs needs a \"key\"");
    const std::string key = c["key"].get<std::string>();
    StoredType type = StoredType::Int;
    bool typed = c.contains("type");
    if (typed && !ParseStoredType(c["type"], type))
        return Fail("\"type\" is \"int\", \"float\" or \"string\"");

    if (c.contains("delete")) {
        // "delete": false is an error rather than a silent read.
        if (c["delete"] != true) return Fail("\"delete\" is true");
        Store::DeleteKey(key);
        return {{"ok", true}};
    }
    if (c.contains("set")) {
        const Json& v = c["set"];
        // Without a "type" the JSON value decides: 3 is an int, 3.0 a float, "3" a string. The
        // type the key already has is not consulted. Whatever else arrives is treated as an int,
        // where WriteStored takes true and false and refuses null, arrays and objects.
        if (!typed) {
            if (v.is_number_float())
                type = StoredType::Float;
            else if (v.is_string())
                type = StoredType::String;
            else
                type = StoredType::Int;
        }
        std::string error;
        if (!WriteStored(key, type, v, error)) return Fail(error);
    }
    // Read as the game reads: a stored value of the asked type, else the registered default of a key
    // the game reads with one, else null. "type" says how the key is stored (null: it is not).
    std::optional<StoredType> stored = Store::TypeOf(key);
    auto known = StoreDefaults().find(key);
    const StoreDefault* fallback = known == StoreDefaults().end() ? nullptr : &known->second;
    // An untyped read takes the stored type first, then the default's, then int.
    if (!typed) type = stored ? *stored : fallback ? fallback->type : StoredType::Int;
    // Stays null when neither source has the wanted type. For a key stored as a float but asked
    // for as an int, the answer is the int default if one is registered, else null, while "type"
    // still says "float".
    Json value;
    if (stored && *stored == type)
        value = ReadStored(key, type);
    else if (fallback && fallback->type == type)
        value = fallback->value;
    return {{"ok", true}, {"value", value}, {"type", stored ? Json(StoredTypeName(*stored)) : Json()}};
}

// When both keys are given, "set" wins and "advance" is ignored.
Json Driver::Clock(const Json& c) {
    double seconds;
    std::string error;
    const double most = DriverCommon::MAX_CLOCK_SECONDS;
    if (c.contains("set")) {
        if (!DriverCommon::ReadNumber(c, "set", 0, most, seconds, error)) return Fail(error);
        WallClock::Set(seconds);
    } else if (c.contains("advance")) {
        if (!DriverCommon::ReadNumber(c, "advance", -most, most, seconds, error)) return Fail(error);
        double now = WallClock::Now();
        // Each operand may be within bounds while the sum is not: advancing by -200 from 100 would
        // give -100. The test is a negated "in range", so a NaN sum would be refused as well.
        if (!(now + seconds >= 0 && now + seconds <= most))
            return Fail("\"advance\" would take the clock to " + Json(now + seconds).dump() +
                        ", out of range (0 to " + Json(most).dump() + ")");
        WallClock::Advance(seconds);
    }  // neither: only reads the clock
    // The clock is read again here, so the reply shows the time after the change.
    return {{"ok", true}, {"now", WallClock::Now()}};
}
