// What a driver command acts on. A target is written as
//   "Type"                       the first object, in scene order (the services scene first, then the
//                                current scene; depth first, children in order), whose component of
//                                that type (or a type derived from it) is active, or when none is, the
//                                first object that carries one; the target is that component
//   "/Canvas/Panel/Button"       a string starting with "/" is a path
//   {"type":"Type"}              the same as the bare string
//   {"path":"/Canvas/Panel/Button#2"}   one object; the target is the object itself
//   {"static":"GameState"}       a registered static holder
// Type and path targets take "component":"Type" (that component of the object: its first active one,
// else its first) and "index":n, counted from 0 in scene order over active and inactive alike: on a
// type target, the n-th object that carries one; on a path target (with a component), the object's
// n-th component of that type.
// Both keys may also stand beside "target" in the command itself.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

struct DriverTarget {
    GameObject* object = nullptr;    // null for a static holder
    Entity* entity = nullptr;        // a component, the object itself, or null for a static holder
    const TypeInfo* type = nullptr;  // the registered type of `entity`, or the static holder's
};

namespace DriverTargets {

// `command` supplies "component" and "index" when the target itself does not.
bool Resolve(const Engine& engine, const Json& target, const Json& command, DriverTarget& out,
             std::string& error);

// Dotted field paths and handlers. On a component, a name its type lacks is looked up on its object
// (so "Player" answers "position"); on an object, a name the object lacks is looked up on its
// components in order (so {"path":"/Player"} answers "isDead"). Get with an empty field answers
// every readable field at once.
bool Get(const DriverTarget& target, const std::string& field, Json& out, std::string& error);
bool Set(const DriverTarget& target, const std::string& field, const Json& value, std::string& error);
bool Invoke(const DriverTarget& target, const std::string& method, const std::vector<Json>& args,
            Json& result, std::string& error);

}  // namespace DriverTargets
