// The registry: each component type, plain record and static holder is declared once, beside its
// definition, with its name, base class, fields, properties, statics and handlers. The scene loader,
// event bindings, the automation driver, cloning and the determinism hash all go through it.
//
//   DECLARE_COMPONENT(Spinner) {
//       t.Base<Component>();
//       t.Field("speed", &Spinner::speed);
//       t.Field("blades", &Spinner::blades).Within(1, 12);  // data outside the bounds is a fault
//       t.Method("Spin", &Spinner::Spin);
//       t.Method("SpinBy", static_cast<void (Spinner::*)(float)>(&Spinner::SpinBy));  // an overload
//       t.Static("instance", &Spinner::instance);
//   }
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Handle.h"

using Json = nlohmann::json;

class Entity;
class Component;
class GameObject;
struct TypeInfo;

// Turns a reference in data ({"ref":"id"} in a file, a path string from the driver) into an entity.
struct ResolveContext {
    std::function<Entity*(const Json& ref, std::string& error)> resolve;
    static const ResolveContext& ByPath();  // paths and nulls only
};

// Writes a reference; by default an object's (or a component's object's) path, or null.
struct WriteContext {
    std::function<Json(const Entity*)> ref;
};

// How one C++ type of a field, parameter or list element reads and writes as JSON.
struct TypeDesc {
    enum class Kind { Value, List, Handle, Record, Event };
    Kind kind = Kind::Value;
    std::string name;
    std::function<Json(const void* value, const WriteContext* ctx)> toJson;
    std::function<bool(void* value, const Json& in, const ResolveContext& ctx, std::string& error)> fromJson;
    // How well a JSON value fits as an argument: 0 not at all, 1 with a conversion, 2 exactly.
    std::function<int(const Json&)> match;
    // lists
    const TypeDesc* element = nullptr;
    std::function<size_t(const void*)> size;
    std::function<void*(void*, size_t)> at;
    // handles
    std::function<Entity*(const void*)> deref;
    // records
    std::optional<std::type_index> recordType;
    // A value of the type read from JSON once and kept, to be written later with FieldInfo::assign;
    // null with the error when the JSON does not fit.
    std::function<std::shared_ptr<void>(const Json& in, const ResolveContext& ctx, std::string& error)>
        decode;
};

struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    bool authored = true;  // a field set by scene data (hashed and cloned), not a computed property
    bool isStatic = false;
    std::function<void*(void* self)> address;  // null for properties
    std::function<Json(void* self, const WriteContext* ctx)> get;
    std::function<bool(void* self, const Json&, const ResolveContext&, std::string&)> set;  // null: read-only
    // Typed access, for bindings resolved once (animation tracks): `out` and `value` point to a value
    // of the field's own type (the one `type` describes). Null where there is no such access.
    std::function<void(void* self, void* out)> read;
    std::function<void(void* self, const void* value)> assign;
};

struct MethodInfo {
    std::string name;
    bool isStatic = false;
    std::vector<const TypeDesc*> params;
    std::function<bool(void* self, const std::vector<Json>& args, const ResolveContext&, Json& result,
                       std::string& error)>
        call;
};

enum class TypeKind { Object, Component, Record, Statics };

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Component;
    std::optional<std::type_index> baseType;
    std::function<std::unique_ptr<Component>()> create;  // components only
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const TypeInfo* Base() const;
    const FieldInfo* FindField(const std::string& fieldName) const;
    std::vector<const MethodInfo*> FindMethods(const std::string& methodName) const;
    // Every field of this type and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
    bool IsA(const TypeInfo* other) const;
    bool IsA(const std::string& typeName) const;
};

class Registry {
public:
    static TypeInfo& Add(const std::string& name, std::type_index type, TypeKind kind);
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The registered type of a live object or component (its most derived class).
    static const TypeInfo* Of(const Entity* entity);
    static std::vector<const TypeInfo*> All();

    // Self pointer of an entity for the registry's field and method accessors.
    static void* Self(Entity* entity);

    // Calls a handler on an entity (or a static holder with entity == nullptr), choosing the overload
    // by the number of arguments and their kinds.
    static bool Call(Entity* entity, const TypeInfo* type, const std::string& method,
                     const std::vector<Json>& args, const ResolveContext& ctx, Json& result,
                     std::string& error);
    static const MethodInfo* ChooseOverload(const std::vector<const MethodInfo*>& candidates,
                                            const std::vector<Json>& args);

    // Reads or writes a dotted field path ("player.isDead", "voteItems.0.voted", "playerAIs.length").
    static bool GetPath(Entity* entity, const TypeInfo* type, const std::string& path, Json& out,
                        std::string& error);
    static bool SetPath(Entity* entity, const TypeInfo* type, const std::string& path, const Json& value,
                        const ResolveContext& ctx, std::string& error);
};

// ---------------------------------------------------------------------------------------------
// Codecs: how each C++ type reads and writes. Specialise Codec<T> for a new value type.

template <class T, class = void>
struct Codec;  // records fall through to the registered-record codec below

template <class T>
const TypeDesc* DescOf();

namespace registry_detail {
inline int NumberMatch(const Json& j, bool wantInteger) {
    if (j.is_number_integer()) return wantInteger ? 2 : 1;  // an integer also fits a float
    if (j.is_number_float()) return wantInteger ? 0 : 2;
    return 0;
}
bool ReadNumbers(const Json& in, float* out, size_t minCount, size_t maxCount, std::string& error);
// A JSON number as it was written, for error messages.
std::string NumberText(const Json& j);
// Whether a number lies in [min, max], a text has at most `max` bytes or a list at most `max` items;
// other values pass (their codec judges them).
bool WithinBounds(const Json& in, double min, double max, std::string& error);

// A whole number (an integer, or a float with no fraction) into an integer type. A value outside
// the type's range is an error: it is never wrapped or truncated into something else.
template <class T>
bool ReadInteger(const Json& in, T& out, std::string& error) {
    using Limits = std::numeric_limits<T>;
    bool fits = false;
    if (in.is_number_unsigned()) {
        fits = in.get<unsigned long long>() <= static_cast<unsigned long long>(Limits::max());
    } else if (in.is_number_integer()) {
        long long v = in.get<long long>();
        fits = Limits::is_signed ? v >= static_cast<long long>(Limits::min()) &&
                                       (Limits::digits >= 63 || v <= static_cast<long long>(Limits::max()))
                                 : v >= 0 && static_cast<unsigned long long>(v) <= Limits::max();
    } else if (in.is_number_float()) {
        double d = in.get<double>();
        if (d != std::floor(d)) {
            error = "expected an integer";
            return false;
        }
        // Compared as doubles: the range's ends are whole powers of two, which a double holds exactly.
        fits = d >= static_cast<double>(Limits::min()) && d < std::ldexp(1.0, Limits::digits);
        if (fits) {
            out = static_cast<T>(d);
            return true;
        }
    } else {
        error = "expected an integer";
        return false;
    }
    if (!fits) {
        error = NumberText(in) + " is out of range (" + std::to_string(Limits::min()) + " to " +
                std::to_string(Limits::max()) + ")";
        return false;
    }
    out = in.is_number_unsigned() ? static_cast<T>(in.get<unsigned long long>())
                                  : static_cast<T>(in.get<long long>());
    return true;
}
Json WriteFloat(double v);  // shortest text that reads back
Json EntityRef(const Entity* e, const WriteContext* ctx);
Entity* ResolveRef(const Json& in, const ResolveContext& ctx, std::string& error);
}  // namespace registry_detail

template <>
struct Codec<bool> {
    static const char* Name() { return "bool"; }
    static Json ToJson(const bool& v, const WriteContext*) { return v; }
    static bool FromJson(bool& v, const Json& in, const ResolveContext&, std::string& e) {
        if (in.is_boolean()) {
            v = in.get<bool>();
            return true;
        }
        if (in.is_number_integer()) {
            v = in.get<long long>() != 0;
            return true;
        }
        e = "expected a boolean";
        return false;
    }
    static int Match(const Json& j) { return j.is_boolean() ? 2 : 0; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* Name() { return "int"; }
    static Json ToJson(const T& v, const WriteContext*) { return v; }
    static bool FromJson(T& v, const Json& in, const ResolveContext&, std::string& e) {
        return registry_detail::ReadInteger(in, v, e);
    }
    static int Match(const Json& j) { return registry_detail::NumberMatch(j, true); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* Name() { return "float"; }
    static Json ToJson(const T& v, const WriteContext*) { return registry_detail::WriteFloat(v); }
    static bool FromJson(T& v, const Json& in, const ResolveContext&, std::string& e) {
        if (!in.is_number()) {
            e = "expected a number";
            return false;
        }
        double d = in.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
            e = registry_detail::NumberText(in) + " is out of range for a float";
            return false;
        }
        v = static_cast<T>(d);
        return true;
    }
    static int Match(const Json& j) { return registry_detail::NumberMatch(j, false); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static const char* Name() { return "enum"; }
    static Json ToJson(const T& v, const WriteContext*) { return static_cast<long long>(v); }
    static bool FromJson(T& v, const Json& in, const ResolveContext&, std::string& e) {
        std::underlying_type_t<T> raw{};
        if (!in.is_number_integer()) {
            e = "expected an integer";
            return false;
        }
        if (!registry_detail::ReadInteger(in, raw, e)) return false;
        v = static_cast<T>(raw);
        return true;
    }
    static int Match(const Json& j) { return j.is_number_integer() ? 2 : 0; }
};

template <>
struct Codec<std::string> {
    static const char* Name() { return "string"; }
    static Json ToJson(const std::string& v, const WriteContext*) { return v; }
    static bool FromJson(std::string& v, const Json& in, const ResolveContext&, std::string& e) {
        if (in.is_string()) {
            v = in.get<std::string>();
            return true;
        }
        e = "expected a string";
        return false;
    }
    static int Match(const Json& j) { return j.is_string() ? 2 : 0; }
};

#include "platform/core/Math.h"

template <>
struct Codec<Vec2> {
    static const char* Name() { return "vector2"; }
    static Json ToJson(const Vec2& v, const WriteContext*) {
        return Json::array({registry_detail::WriteFloat(v.x), registry_detail::WriteFloat(v.y)});
    }
    static bool FromJson(Vec2& v, const Json& in, const ResolveContext&, std::string& e) {
        float f[3] = {0, 0, 0};
        if (!registry_detail::ReadNumbers(in, f, 2, 3, e)) return false;
        v = {f[0], f[1]};
        return true;
    }
    static int Match(const Json& j) { return j.is_array() && (j.size() == 2 || j.size() == 3) ? 2 : 0; }
};

template <>
struct Codec<Vec3> {
    static const char* Name() { return "vector3"; }
    static Json ToJson(const Vec3& v, const WriteContext*) {
        using registry_detail::WriteFloat;
        return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z)});
    }
    static bool FromJson(Vec3& v, const Json& in, const ResolveContext&, std::string& e) {
        float f[3] = {0, 0, 0};
        if (!registry_detail::ReadNumbers(in, f, 2, 3, e)) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static int Match(const Json& j) { return j.is_array() && (j.size() == 2 || j.size() == 3) ? 2 : 0; }
};

template <>
struct Codec<Color> {
    static const char* Name() { return "color"; }
    static Json ToJson(const Color& c, const WriteContext*) {
        using registry_detail::WriteFloat;
        return Json::array({WriteFloat(c.r), WriteFloat(c.g), WriteFloat(c.b), WriteFloat(c.a)});
    }
    static bool FromJson(Color& c, const Json& in, const ResolveContext&, std::string& e);
    static int Match(const Json& j) {
        return (j.is_array() && (j.size() == 3 || j.size() == 4)) || j.is_string() ? 2 : 0;
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static const char* Name() { return "list"; }
    static Json ToJson(const std::vector<T>& v, const WriteContext* ctx) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(Codec<T>::ToJson(item, ctx));
        return out;
    }
    static bool FromJson(std::vector<T>& v, const Json& in, const ResolveContext& ctx, std::string& e) {
        if (!in.is_array()) {
            e = "expected a list";
            return false;
        }
        std::vector<T> items(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            if (!Codec<T>::FromJson(items[i], in[i], ctx, e)) {
                e = "item " + std::to_string(i) + ": " + e;
                return false;
            }
        }
        v = std::move(items);
        return true;
    }
    static int Match(const Json& j) { return j.is_array() ? 1 : 0; }
};

template <class T>
struct Codec<Handle<T>> {
    static const char* Name() { return "reference"; }
    static Json ToJson(const Handle<T>& h, const WriteContext* ctx) {
        return registry_detail::EntityRef(h.Get(), ctx);
    }
    static bool FromJson(Handle<T>& h, const Json& in, const ResolveContext& ctx, std::string& e);
    static int Match(const Json& j) { return j.is_null() || j.is_string() || j.is_object() ? 2 : 0; }
};

// A handler's argument that points at an object or a component reads like a reference, so the
// driver and the bindings can hand one over by path or id.
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Entity, T>>> {
    static const char* Name() { return "reference"; }
    static Json ToJson(T* const& p, const WriteContext* ctx) { return registry_detail::EntityRef(p, ctx); }
    static bool FromJson(T*& p, const Json& in, const ResolveContext& ctx, std::string& e) {
        Handle<T> h;
        if (!Codec<Handle<T>>::FromJson(h, in, ctx, e)) return false;
        p = h.Get();
        return true;
    }
    static int Match(const Json& j) { return Codec<Handle<T>>::Match(j); }
};

// Plain records: structs declared with DECLARE_RECORD read and write as JSON objects of their fields.
namespace registry_detail {
Json RecordToJson(std::type_index type, const void* value, const WriteContext* ctx);
bool RecordFromJson(std::type_index type, void* value, const Json& in, const ResolveContext& ctx,
                    std::string& error);
}  // namespace registry_detail

template <class T, class>
struct Codec {
    static constexpr TypeDesc::Kind KIND = TypeDesc::Kind::Record;
    static const char* Name() { return "record"; }
    static Json ToJson(const T& v, const WriteContext* ctx) {
        return registry_detail::RecordToJson(typeid(T), &v, ctx);
    }
    static bool FromJson(T& v, const Json& in, const ResolveContext& ctx, std::string& e) {
        return registry_detail::RecordFromJson(typeid(T), &v, in, ctx, e);
    }
    static int Match(const Json& j) { return j.is_object() ? 1 : 0; }
};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsEventType;  // defined in Event.h

template <class T>
const TypeDesc* DescOf() {
    static const TypeDesc desc = [] {
        TypeDesc d;
        d.name = Codec<T>::Name();
        d.toJson = [](const void* v, const WriteContext* ctx) {
            return Codec<T>::ToJson(*static_cast<const T*>(v), ctx);
        };
        d.fromJson = [](void* v, const Json& in, const ResolveContext& ctx, std::string& e) {
            return Codec<T>::FromJson(*static_cast<T*>(v), in, ctx, e);
        };
        d.match = [](const Json& j) { return Codec<T>::Match(j); };
        if constexpr (std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>) {
            d.decode = [](const Json& in, const ResolveContext& ctx,
                          std::string& e) -> std::shared_ptr<void> {
                auto value = std::make_shared<T>();
                if (!Codec<T>::FromJson(*value, in, ctx, e)) return nullptr;
                return value;
            };
        }
        if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::Element;
            d.kind = TypeDesc::Kind::List;
            if constexpr (!std::is_same_v<E, bool>) {
                d.element = DescOf<E>();
                d.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
                d.at = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
            }
        } else if constexpr (IsHandle<T>::value) {
            d.kind = TypeDesc::Kind::Handle;
            d.deref = [](const void* v) -> Entity* { return static_cast<const T*>(v)->Get(); };
        } else if constexpr (requires { Codec<T>::KIND; }) {
            d.kind = Codec<T>::KIND;
            if (d.kind == TypeDesc::Kind::Record) d.recordType = std::type_index(typeid(T));
        }
        return d;
    }();
    return &desc;
}

// ---------------------------------------------------------------------------------------------
// Declaring types.

template <class C>
C* SelfAs(void* self) {
    if constexpr (std::is_base_of_v<Component, C>)
        return static_cast<C*>(static_cast<Component*>(self));
    else
        return static_cast<C*>(self);
}

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& i) : info(i) {}

    template <class B>
    TypeBuilder& Base() {
        info.baseType = std::type_index(typeid(B));
        return *this;
    }

    template <class T>
    TypeBuilder& Field(const char* name, T C::*member) {
        FieldInfo f;
        f.name = name;
        f.type = DescOf<T>();
        f.address = [member](void* self) -> void* { return &(SelfAs<C>(self)->*member); };
        f.get = [member](void* self, const WriteContext* ctx) {
            return Codec<T>::ToJson(SelfAs<C>(self)->*member, ctx);
        };
        f.set = [member](void* self, const Json& in, const ResolveContext& ctx, std::string& e) {
            return Codec<T>::FromJson(SelfAs<C>(self)->*member, in, ctx, e);
        };
        if constexpr (std::is_copy_assignable_v<T>) {
            f.read = [member](void* self, void* out) { *static_cast<T*>(out) = SelfAs<C>(self)->*member; };
            f.assign = [member](void* self, const void* v) {
                SelfAs<C>(self)->*member = *static_cast<const T*>(v);
            };
        }
        info.fields.push_back(std::move(f));
        return *this;
    }

    // A computed value with a getter and, optionally, a setter; not part of the scene's data.
    template <class R, class V = R>
    TypeBuilder& Property(const char* name, R (C::*getter)() const, void (C::*setter)(V) = nullptr) {
        using T = Plain<R>;
        FieldInfo f;
        f.name = name;
        f.type = DescOf<T>();
        f.authored = false;
        f.get = [getter](void* self, const WriteContext* ctx) {
            return Codec<T>::ToJson((SelfAs<C>(self)->*getter)(), ctx);
        };
        if constexpr (std::is_copy_assignable_v<T>)
            f.read = [getter](void* self, void* out) {
                *static_cast<T*>(out) = (SelfAs<C>(self)->*getter)();
            };
        if (setter) {
            f.set = [setter](void* self, const Json& in, const ResolveContext& ctx, std::string& e) {
                Plain<V> value{};
                if (!Codec<Plain<V>>::FromJson(value, in, ctx, e)) return false;
                (SelfAs<C>(self)->*setter)(value);
                return true;
            };
            f.assign = [setter](void* self, const void* v) {
                (SelfAs<C>(self)->*setter)(*static_cast<const T*>(v));
            };
        }
        info.fields.push_back(std::move(f));
        return *this;
    }

    // A field that belongs to a part this type hands its work to, reachable by its name here too:
    // `part` is a handle member naming the component that owns the field. Paths, reads and writes
    // go straight to the part's field; without a part there is nothing to read and a write fails.
    // Not part of this type's own data, so scenes set the field on the part.
    template <class P, class T>
    TypeBuilder& Via(const char* name, Handle<P> C::*part, T P::*member) {
        FieldInfo f;
        f.name = name;
        f.type = DescOf<T>();
        f.authored = false;
        f.address = [part, member](void* self) -> void* {
            P* owner = (SelfAs<C>(self)->*part).Get();
            return owner ? &(owner->*member) : nullptr;
        };
        f.get = [part, member](void* self, const WriteContext* ctx) -> Json {
            P* owner = (SelfAs<C>(self)->*part).Get();
            return owner ? Codec<T>::ToJson(owner->*member, ctx) : Json();
        };
        f.set = [part, member, name](void* self, const Json& in, const ResolveContext& ctx, std::string& e) {
            P* owner = (SelfAs<C>(self)->*part).Get();
            if (!owner) {
                e = std::string("'") + name + "' belongs to a part that is missing";
                return false;
            }
            return Codec<T>::FromJson(owner->*member, in, ctx, e);
        };
        if constexpr (std::is_copy_assignable_v<T>) {
            f.read = [part, member](void* self, void* out) {
                if (P* owner = (SelfAs<C>(self)->*part).Get()) *static_cast<T*>(out) = owner->*member;
            };
            f.assign = [part, member](void* self, const void* v) {
                if (P* owner = (SelfAs<C>(self)->*part).Get()) owner->*member = *static_cast<const T*>(v);
            };
        }
        info.fields.push_back(std::move(f));
        return *this;
    }

    template <class T>
    TypeBuilder& Static(const char* name, T* variable) {
        FieldInfo f;
        f.name = name;
        f.type = DescOf<T>();
        f.authored = false;
        f.isStatic = true;
        f.address = [variable](void*) -> void* { return variable; };
        f.get = [variable](void*, const WriteContext* ctx) { return Codec<T>::ToJson(*variable, ctx); };
        f.set = [variable](void*, const Json& in, const ResolveContext& ctx, std::string& e) {
            return Codec<T>::FromJson(*variable, in, ctx, e);
        };
        info.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class V = R>
    TypeBuilder& StaticProperty(const char* name, R (*getter)(), void (*setter)(V) = nullptr) {
        using T = Plain<R>;
        FieldInfo f;
        f.name = name;
        f.type = DescOf<T>();
        f.authored = false;
        f.isStatic = true;
        f.get = [getter](void*, const WriteContext* ctx) { return Codec<T>::ToJson(getter(), ctx); };
        if (setter) {
            f.set = [setter](void*, const Json& in, const ResolveContext& ctx, std::string& e) {
                Plain<V> value{};
                if (!Codec<Plain<V>>::FromJson(value, in, ctx, e)) return false;
                setter(value);
                return true;
            };
        }
        info.fields.push_back(std::move(f));
        return *this;
    }

    // Bounds the field declared last, wherever data writes it (a scene, a template's "set", the
    // driver): a number must lie in [min, max], a text be at most `max` bytes long and a list hold at
    // most `max` items. A count or size that decides what is allocated gets one, so a stray
    // 2000000000 is a reported fault and not an allocation that brings the game down.
    TypeBuilder& Within(double min, double max) {
        FieldInfo& f = info.fields.back();
        if (!f.set) return *this;
        f.set = [set = f.set, min, max](void* self, const Json& in, const ResolveContext& ctx,
                                        std::string& e) {
            return registry_detail::WithinBounds(in, min, max, e) && set(self, in, ctx, e);
        };
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& Method(const char* name, R (C::*fn)(A...)) {
        return AddMethod<R, A...>(
            name, false, [fn](void* self, Plain<A>&... args) { return (SelfAs<C>(self)->*fn)(args...); });
    }
    template <class R, class... A>
    TypeBuilder& Method(const char* name, R (C::*fn)(A...) const) {
        return AddMethod<R, A...>(
            name, false, [fn](void* self, Plain<A>&... args) { return (SelfAs<C>(self)->*fn)(args...); });
    }
    template <class R, class... A>
    TypeBuilder& StaticMethod(const char* name, R (*fn)(A...)) {
        return AddMethod<R, A...>(name, true, [fn](void*, Plain<A>&... args) { return fn(args...); });
    }

private:
    template <class R, class... A, class F>
    TypeBuilder& AddMethod(const char* name, bool isStatic, F invoke) {
        MethodInfo m;
        m.name = name;
        m.isStatic = isStatic;
        m.params = {DescOf<Plain<A>>()...};
        m.call = [invoke](void* self, const std::vector<Json>& args, const ResolveContext& ctx, Json& result,
                          std::string& e) {
            if (args.size() != sizeof...(A)) {
                e = "wrong number of arguments";
                return false;
            }
            return CallUnpacked<R, A...>(invoke, self, args, ctx, result, e, std::index_sequence_for<A...>{});
        };
        info.methods.push_back(std::move(m));
        return *this;
    }

    template <class R, class... A, class F, size_t... I>
    static bool CallUnpacked(F& invoke, void* self, const std::vector<Json>& args, const ResolveContext& ctx,
                             Json& result, std::string& e, std::index_sequence<I...>) {
        std::tuple<Plain<A>...> values;
        bool ok = true;
        ((ok = ok && ReadArg(std::get<I>(values), args[I], ctx, e, I)), ...);
        if (!ok) return false;
        if constexpr (std::is_void_v<R>) {
            invoke(self, std::get<I>(values)...);
            result = nullptr;
        } else {
            result = Codec<Plain<R>>::ToJson(invoke(self, std::get<I>(values)...), nullptr);
        }
        return true;
    }

    template <class T>
    static bool ReadArg(T& value, const Json& in, const ResolveContext& ctx, std::string& e, size_t index) {
        if (Codec<T>::FromJson(value, in, ctx, e)) return true;
        e = "argument " + std::to_string(index) + ": " + e;
        return false;
    }

    TypeInfo& info;
};

namespace registry_detail {
template <class C>
bool Declare(const char* name, TypeKind kind, void (*declare)(TypeBuilder<C>&)) {
    TypeInfo& info = Registry::Add(name, typeid(C), kind);
    if constexpr (std::is_base_of_v<Component, C> && !std::is_abstract_v<C> &&
                  std::is_default_constructible_v<C>) {
        if (kind == TypeKind::Component)
            info.create = [] { return std::unique_ptr<Component>(C::template Make<C>()); };
    }
    TypeBuilder<C> builder(info);
    declare(builder);
    return true;
}
}  // namespace registry_detail

#define REGISTRY_DECLARE_(Type, Kind)                                         \
    static void RegistryDeclare_##Type(TypeBuilder<Type>& t);                 \
    [[maybe_unused]] static const bool registryDeclared_##Type =              \
        registry_detail::Declare<Type>(#Type, Kind, &RegistryDeclare_##Type); \
    static void RegistryDeclare_##Type([[maybe_unused]] TypeBuilder<Type>& t)

#define DECLARE_COMPONENT(Type) REGISTRY_DECLARE_(Type, TypeKind::Component)
#define DECLARE_RECORD(Type) REGISTRY_DECLARE_(Type, TypeKind::Record)
#define DECLARE_STATICS(Type) REGISTRY_DECLARE_(Type, TypeKind::Statics)
#define DECLARE_OBJECT_TYPE(Type) REGISTRY_DECLARE_(Type, TypeKind::Object)

// ---------------------------------------------------------------------------------------------
#include "platform/core/Component.h"

template <class T>
bool Codec<Handle<T>>::FromJson(Handle<T>& h, const Json& in, const ResolveContext& ctx, std::string& e) {
    if (in.is_null()) {
        h.Reset();
        return true;
    }
    Entity* entity = registry_detail::ResolveRef(in, ctx, e);
    if (!entity) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(entity)) entity = c->Object();
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* o = dynamic_cast<GameObject*>(entity)) {
            T* found = o->GetComponent<T>();
            if (!found) {
                e = "object '" + o->Path() + "' has no component of the field's type";
                return false;
            }
            h = found;
            return true;
        }
    }
    T* target = dynamic_cast<T*>(entity);
    if (!target) {
        e = "the reference names something of another type";
        return false;
    }
    h = target;
    return true;
}
