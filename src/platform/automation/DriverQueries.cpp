// The driver's commands that look at the game without running it: find, pick, prefs and clock.
#include <algorithm>
#include <limits>
#include <map>

#include "app/Prefs.h"
#include "platform/automation/Driver.h"
#include "platform/ui/UiEvents.h"
#include "platform/automation/DriverCommon.h"
#include "platform/automation/DriverValues.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Picking.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"

using DriverCommon::Fail;
using DriverValues::Number;
using DriverValues::Vector;

namespace {

std::map<std::string, Driver::FindDetail>& Details() {
    static std::map<std::string, Driver::FindDetail> details;
    return details;
}

// A world rectangle as the screen shows it: the minimum corner is its top-left there.
Rect ScreenRect(const Camera& camera, Rect world) {
    Vec2 a = camera.WorldToScreen(Vec3(world.x, world.y, 0));
    Vec2 b = camera.WorldToScreen(Vec3(world.x + world.width, world.y + world.height, 0));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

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

// An unsigned number as a signed 64-bit one, saturated: the store then refuses it as too wide
// instead of reading a wrapped value.
int64_t WideUnsigned(const Json& v) {
    return static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), std::numeric_limits<int64_t>::max()));
}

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

Json AccessorDefault(const PrefKey& k) {
    switch (k.type) {
        case StoredType::Int:
            return k.intDefault;
        case StoredType::Float:
            return Number(k.floatDefault);
        case StoredType::String:
            return k.stringDefault;
    }
    return nullptr;
}

}  // namespace

void Driver::RegisterFindDetail(const std::string& name, FindDetail detail) {
    if (detail)
        Details()[name] = std::move(detail);
    else
        Details().erase(name);
}

Json Driver::Find(const Json& c) {
    static const char* const KEYS[] = {"component", "name", "tag", "path"};
    bool any = false;
    for (const char* key : KEYS) {
        if (!c.contains(key)) continue;
        if (!c[key].is_string()) return Fail(std::string("\"") + key + "\" is a string");
        any = true;
    }
    if (!any) return Fail("find needs a \"component\", \"name\", \"tag\" or \"path\"");
    const TypeInfo* type = nullptr;
    if (c.contains("component")) {
        type = Registry::Find(c["component"].get<std::string>());
        if (!type || type->kind != TypeKind::Component)
            return Fail("no component type '" + c["component"].get<std::string>() + "'");
    }
    auto matches = [&](GameObject* o) {
        if (c.contains("name") && o->name != c["name"].get<std::string>()) return false;
        if (c.contains("tag") && o->tag != c["tag"].get<std::string>()) return false;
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
    Json a = {{"ok", true}, {"path", collider ? Json(collider->Object()->Path()) : Json()}};
    if (collider) a["component"] = Registry::Of(collider) ? Registry::Of(collider)->name : "Collider";
    a["screen"] = Vector(at);
    return a;
}

Json Driver::PrefsCommand(const Json& c) {
    if (!c.contains("key") || !c["key"].is_string() || c["key"].get<std::string>().empty())
        return Fail("prefs needs a \"key\"");
    const std::string key = c["key"].get<std::string>();
    StoredType type = StoredType::Int;
    bool typed = c.contains("type");
    if (typed && !ParseStoredType(c["type"], type))
        return Fail("\"type\" is \"int\", \"float\" or \"string\"");

    if (c.contains("delete")) {
        if (c["delete"] != true) return Fail("\"delete\" is true");
        Store::DeleteKey(key);
        return {{"ok", true}};
    }
    if (c.contains("set")) {
        const Json& v = c["set"];
        if (!typed) {
            if (v.is_number_float())
                type = StoredType::Float;
            else if (v.is_string())
                type = StoredType::String;
            else
                type = StoredType::Int;
        }
        switch (type) {
            case StoredType::Int: {
                if (!v.is_boolean() && !v.is_number_integer())
                    return Fail("an int is set from a whole number (or true/false)");
                int64_t wide = v.is_boolean()           ? v.get<bool>()
                               : v.is_number_unsigned() ? WideUnsigned(v)
                                                        : v.get<int64_t>();
                if (!Store::SetInt(key, wide))
                    return Fail("the store did not take " + v.dump() + " for \"" + key + "\" (see errors)");
                break;
            }
            case StoredType::Float:
                if (!v.is_number()) return Fail("a float is set from a number");
                if (!Store::SetFloat(key, v.get<float>()))
                    return Fail("the store did not take " + v.dump() + " for \"" + key + "\" (see errors)");
                break;
            case StoredType::String:
                if (!v.is_string()) return Fail("a string is set from a string");
                if (!Store::SetString(key, v.get<std::string>()))
                    return Fail("the store did not take " + v.dump() + " for \"" + key + "\" (see errors)");
                break;
        }
    }
    // Read as the game reads: a stored value of the asked type, else the accessor's default for a key
    // of the settings accessors, else null. "type" says how the key is stored (null: it is not).
    std::optional<StoredType> stored = Store::TypeOf(key);
    const PrefKey* accessor = Prefs::FindKey(key);
    if (!typed) type = stored ? *stored : accessor ? accessor->type : StoredType::Int;
    Json value;
    if (stored && *stored == type)
        value = ReadStored(key, type);
    else if (accessor && accessor->type == type)
        value = AccessorDefault(*accessor);
    return {{"ok", true}, {"value", value}, {"type", stored ? Json(StoredTypeName(*stored)) : Json()}};
}

Json Driver::Clock(const Json& c) {
    double seconds;
    std::string error;
    if (c.contains("set")) {
        if (!DriverCommon::ReadNumber(c, "set", seconds, error)) return Fail(error);
        WallClock::Set(seconds);
    } else if (c.contains("advance")) {
        if (!DriverCommon::ReadNumber(c, "advance", seconds, error)) return Fail(error);
        WallClock::Advance(seconds);
    }  // neither: only reads the clock
    return {{"ok", true}, {"now", WallClock::Now()}};
}
