/*
 * Turns the JSON target of a command into an object, an entity and a registered type, then reads,
 * writes or calls through them. Resolve comes first: it reads the optional index and component,
 * finds the object by type or path, or the static holder by name, and narrows to a component if
 * asked. Get, Set and Invoke take that result and let Owner decide which entity really has the
 * field or handler, before the Registry does the access. Failures return false with a message in
 * `error`.
 */
#include "platform/automation/DriverTarget.h"

namespace {

// The target's own "index" wins over one in the command. -1 means that none was given, which
// differs from 0, the first one.
bool ReadIndex(const Json& desc, const Json& command, long& index, std::string& error) {
    const Json* source = desc.is_object() && desc.contains("index")         ? &desc
                         : command.is_object() && command.contains("index") ? &command
                                                                            : nullptr;
    index = -1;
    if (!source) return true;
    const Json& v = (*source)["index"];
    // The kind is tested before the value is fetched, so a string or a fraction gets the error
    // message. 2.0 is refused too, being a float in JSON.
    if (!v.is_number_integer() || v.get<long long>() < 0) {
        error = "\"index\" is a whole number from 0";
        return false;
    }
    index = static_cast<long>(v.get<long long>());
    return true;
}

// Follows the same precedence as ReadIndex. An empty result means no component was asked for,
// which is what Resolve tests.
bool ReadComponent(const Json& desc, const Json& command, std::string& component, std::string& error) {
    const Json* source = desc.is_object() && desc.contains("component")         ? &desc
                         : command.is_object() && command.contains("component") ? &command
                                                                                : nullptr;
    component.clear();
    if (!source) return true;
    if (!(*source)["component"].is_string()) {
        error = "\"component\" is a type name";
        return false;
    }
    component = (*source)["component"].get<std::string>();
    return true;
}

const TypeInfo* ComponentType(const std::string& name, std::string& error) {
    const TypeInfo* t = Registry::Find(name);
    if (!t) {
        error = "no registered type '" + name + "'";
        return nullptr;
    }
    // Static holders get their own message because they are registered types too, only addressed
    // in another form.
    if (t->kind == TypeKind::Statics) {
        error = "'" + name + "' is a static holder: use {\"static\":\"" + name + "\"}";
        return nullptr;
    }
    if (t->kind != TypeKind::Component) {
        error = "'" + name + "' is not a component type";
        return nullptr;
    }
    return t;
}

// The object's live components of a type, in order.
std::vector<Component*> ComponentsOf(const GameObject* object, const TypeInfo* type) {
    std::vector<Component*> found;
    for (Component* c : object->GetComponents<Component>()) {
        const TypeInfo* t = Registry::Of(c);
        // Filtering through the registry lets derived types in and drops components whose type is
        // not registered.
        if (t && t->IsA(type)) found.push_back(c);
    }
    return found;
}

// Null only for an empty list; an inactive component is still returned when no active one exists.
Component* FirstActiveElseFirst(const std::vector<Component*>& list) {
    for (Component* c : list)
        if (c->IsActiveAndEnabled()) return c;
    return list.empty() ? nullptr : list.front();
}

bool ResolveType(const Engine& engine, const std::string& name, long index, DriverTarget& out,
                 std::string& error) {
    const TypeInfo* type = ComponentType(name, error);
    if (!type) return false;
    // Grouped by object, in scene order.
    std::vector<std::vector<Component*>> carriers;
    // Only the previous object is compared, so grouping relies on FindComponents giving one
    // object's components next to each other. If A carries two and B one, the groups are {A1, A2}
    // and {B1}.
    GameObject* last = nullptr;
    for (Component* c : engine.FindComponents(name, true)) {
        if (c->Object() != last) carriers.emplace_back();
        last = c->Object();
        carriers.back().push_back(c);
    }
    Component* chosen = nullptr;
    // The index counts objects, not components: in the example above index 1 is B1, not A2.
    // Inactive carriers count as well, so the numbering does not shift when objects are switched
    // on or off.
    if (index >= 0) {
        if (static_cast<size_t>(index) >= carriers.size()) {
            error = "index " + std::to_string(index) + ": only " + std::to_string(carriers.size()) +
                    " objects carry a '" + name + "'";
            return false;
        }
        chosen = FirstActiveElseFirst(carriers[index]);
    } else {
        // There is no break; the `!chosen` test keeps the first active component in scene order.
        for (auto& group : carriers)
            for (Component* c : group)
                if (!chosen && c->IsActiveAndEnabled()) chosen = c;
        // Nothing is active, so the first carrier's first component is taken. Each group received
        // a component as soon as it was made, so front() has an element.
        if (!chosen && !carriers.empty()) chosen = carriers.front().front();
    }
    if (!chosen) {
        error = "no object carries a '" + name + "'";
        return false;
    }
    // The type is that of the chosen component, which may derive from the one asked for, so fields
    // of the derived type can be reached as well.
    out = {chosen->Object(), chosen, Registry::Of(chosen)};
    return true;
}

// Narrows an object target to one of its components.
bool PickComponent(DriverTarget& target, const std::string& name, long index, std::string& error) {
    const TypeInfo* type = ComponentType(name, error);
    if (!type) return false;
    std::vector<Component*> list = ComponentsOf(target.object, type);
    Component* chosen = nullptr;
    if (index >= 0) {
        // Here the index counts the components of this one object, active or not, unlike in
        // ResolveType, where it counts objects.
        if (static_cast<size_t>(index) >= list.size()) {
            error = "'" + target.object->Path() + "' has " + std::to_string(list.size()) + " '" + name +
                    "', no index " + std::to_string(index);
            return false;
        }
        chosen = list[index];
    } else {
        chosen = FirstActiveElseFirst(list);
    }
    if (!chosen) {
        error = "'" + target.object->Path() + "' has no '" + name + "'";
        return false;
    }
    // The target changes only once a component has been found, and `object` stays as it was, so
    // Owner can still fall back to it.
    target.entity = chosen;
    target.type = Registry::Of(chosen);
    return true;
}

// "position.x" gives "position". Without a dot, find returns npos and substr keeps the whole name.
std::string FirstSegment(const std::string& path) {
    return path.substr(0, path.find('.'));
}

// Where a field or handler name lives, following the fallbacks described in the header.
bool Owner(const DriverTarget& target, const std::string& name, bool method, Entity*& entity,
           const TypeInfo*& type, std::string& error) {
    auto has = [&](const TypeInfo* t) {
        return t && (method ? !t->FindMethods(name).empty() : t->FindField(name) != nullptr);
    };
    // The target itself comes first, so a name that both a component and its object have belongs
    // to the one addressed.
    entity = target.entity;
    type = target.type;
    if (has(type)) return true;
    // A component falls back to its object only, not to sibling components. An object falls back
    // to its components, the first match winning. A static holder has no object, so neither branch
    // applies to it.
    if (target.object && target.entity != target.object) {
        const TypeInfo* objectType = Registry::Of(target.object);
        if (has(objectType)) {
            entity = target.object;
            type = objectType;
            return true;
        }
    } else if (target.object) {
        for (Component* c : target.object->GetComponents<Component>()) {
            if (has(Registry::Of(c))) {
                entity = c;
                type = Registry::Of(c);
                return true;
            }
        }
    }
    std::string where = target.object ? "'" + target.object->Path() + "'" : "'" + target.type->name + "'";
    // For a component the message names both, as in 'Mover' of '/Player' has no field 'speed'.
    if (target.entity && target.entity != target.object) where = "'" + target.type->name + "' of " + where;
    error = where + " has no " + (method ? "handler '" : "field '") + name + "'";
    return false;
}

Json AllFields(Entity* entity, const TypeInfo* type) {
    Json out = Json::object();
    // A static holder has no entity, so its getters are called with a null self. Fields without a
    // getter are left out of the answer.
    void* self = entity ? Registry::Self(entity) : nullptr;
    for (const FieldInfo* f : type->AllFields())
        if (f->get) out[f->name] = f->get(self, nullptr);
    return out;
}

}  // namespace

namespace DriverTargets {

// Index and component are read before the form of the target is known, so a malformed one fails
// the command even for a static holder, which otherwise ignores both. In an object target "static"
// is tried first, then "path", then "type".
bool Resolve(const Engine& engine, const Json& target, const Json& command, DriverTarget& out,
             std::string& error) {
    out = {};
    long index;
    std::string component;
    if (!ReadIndex(target, command, index, error) || !ReadComponent(target, command, component, error))
        return false;

    std::string path, typeName;
    if (target.is_string()) {
        std::string s = target.get<std::string>();
        (s.starts_with("/") ? path : typeName) = s;
    } else if (target.is_object() && target.contains("static")) {
        if (!target["static"].is_string()) {
            error = "\"static\" is the name of a static holder";
            return false;
        }
        std::string name = target["static"].get<std::string>();
        const TypeInfo* t = Registry::Find(name);
        if (!t || t->kind != TypeKind::Statics) {
            error = "no static holder '" + name + "'";
            return false;
        }
        out = {nullptr, nullptr, t};
        return true;
    } else if (target.is_object() && target.contains("path") && target["path"].is_string()) {
        path = target["path"].get<std::string>();
    } else if (target.is_object() && target.contains("type") && target["type"].is_string()) {
        typeName = target["type"].get<std::string>();
    } else {
        error = "a target is \"Type\", \"/Path\", {\"path\":...}, {\"type\":...} or {\"static\":...}; got " +
                target.dump();
        return false;
    }

    if (!typeName.empty()) {
        if (!ResolveType(engine, typeName, index, out, error)) return false;
        if (component.empty()) return true;
        // The index has already chosen the object, so -1 is passed on. A target with type Enemy,
        // component Collider and index 2 means the Collider of the third object that carries an
        // Enemy, not its third Collider.
        out.entity = out.object;
        return PickComponent(out, component, -1, error);
    }
    GameObject* object = engine.FindByPath(path);
    if (!object) {
        error = "no object at '" + path + "'";
        return false;
    }
    out = {object, object, Registry::Of(object)};
    if (component.empty()) {
        // Index 0 is accepted, as it can only mean the one object the path names; from 1 up there
        // is nothing to count.
        if (index > 0) {
            error = "\"index\" on a path needs a \"component\" (paths name one object; a clone is Name#2)";
            return false;
        }
        return true;
    }
    return PickComponent(out, component, index, error);
}

bool Get(const DriverTarget& target, const std::string& field, Json& out, std::string& error) {
    if (field.empty()) {
        out = AllFields(target.entity, target.type);
        // The component list is added only when the object itself is the target. It is written
        // after the fields, so it would replace a field named "components".
        if (target.object && target.entity == target.object) {
            Json names = Json::array();
            for (Component* c : target.object->GetComponents<Component>())
                if (const TypeInfo* t = Registry::Of(c)) names.push_back(t->name);
            out["components"] = std::move(names);
        }
        return true;
    }
    Entity* entity;
    const TypeInfo* type;
    // Only the first segment decides who owns the field; GetPath then follows the whole dotted
    // path from there.
    if (!Owner(target, FirstSegment(field), false, entity, type, error)) return false;
    return Registry::GetPath(entity, type, field, out, error);
}

bool Set(const DriverTarget& target, const std::string& field, const Json& value, std::string& error) {
    // Unlike Get, an empty field is refused: there is no writing of all fields at once.
    if (field.empty()) {
        error = "set needs a \"field\"";
        return false;
    }
    Entity* entity;
    const TypeInfo* type;
    if (!Owner(target, FirstSegment(field), false, entity, type, error)) return false;
    return Registry::SetPath(entity, type, field, value, ResolveContext::ByPath(), error);
}

bool Invoke(const DriverTarget& target, const std::string& method, const std::vector<Json>& args,
            Json& result, std::string& error) {
    Entity* entity;
    const TypeInfo* type;
    // The handler name is looked up whole, without splitting at dots as fields are.
    if (!Owner(target, method, true, entity, type, error)) return false;
    return Registry::Call(entity, type, method, args, ResolveContext::ByPath(), result, error);
}

}  // namespace DriverTargets
