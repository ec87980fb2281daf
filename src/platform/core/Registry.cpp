/*
 * Keeps the table of declared types and uses it to read, write and call game data by name. Add
 * fills one function-local table; the Find functions, Of and the TypeInfo walks up the base chain
 * all read from it. GetPath and SetPath split a dotted path and move a Cursor along it one segment
 * at a time, through objects, records and list items, until a codec or a field's accessor does the
 * actual transfer. Call gathers the handlers of a name, scores them against the JSON arguments and
 * runs the best one. The helpers in registry_detail convert numbers, references and records for
 * the codecs, and failures come back as false or null, mostly with a text in error.
 */
#include "platform/core/Registry.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace {
// Hashed: every scene build and every step up a base chain looks a type up, and an ordered map of
// type_index compares mangled names character by character.
struct Tables {
    // Owns the types. Each sits in its own allocation, so the raw pointers in both maps and those
    // handed to callers stay valid while the vector grows.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on the first call, so declarations that run during static initialisation in other source
// files find the table ready, whatever order they run in.
Tables& tables() {
    static Tables t;
    return t;
}

// Empty pieces are kept: "a..b" gives "a", "" and "b", and an empty path gives one empty piece.
// The result therefore has at least one element, which SetPath relies on when it takes the last.
// For the final piece end is npos, and substr cuts the oversized count down to what is left.
std::vector<std::string> Split(const std::string& path, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = path.find(sep, start);
        parts.push_back(path.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// The whole text must be an unsigned decimal number. "2x" stops at the x and is refused, "-1" has
// no digits to start with, and a number too large for size_t fails through ec.
bool ParseIndex(const std::string& s, size_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Walks into a JSON value (a property's result) for the rest of a dotted path.
bool NavigateJson(Json value, const std::vector<std::string>& parts, size_t from, Json& out,
                  std::string& error) {
    // With no segments left the loop is skipped and the whole value is the answer. Assigning a
    // child to value works because the JSON library's assignment takes its argument by value, so
    // the child is copied before its parent is replaced.
    for (size_t i = from; i < parts.size(); ++i) {
        size_t index;
        // Only arrays answer to "length" here; an object with a key of that name is read through
        // the key.
        if (value.is_array() && parts[i] == "length")
            value = value.size();
        else if (value.is_array() && ParseIndex(parts[i], index) && index < value.size())
            value = value[index];
        else if (value.is_object() && value.contains(parts[i]))
            value = value[parts[i]];
        else {
            error = "no '" + parts[i] + "' in the value";
            return false;
        }
    }
    out = std::move(value);
    return true;
}

// One step of a dotted path: either a registered type with its self pointer, or a typed value.
struct Cursor {
    // May be null for static holders, whose accessors ignore it.
    void* self = nullptr;
    const TypeInfo* type = nullptr;  // set: inside an object, component, record or static holder
    void* value = nullptr;
    const TypeDesc* desc = nullptr;  // set: at a typed value
};

// Goes by the entity's dynamic type, so a handle declared for a base class still reaches the
// fields of the derived object it points at.
bool EnterEntity(Entity* e, Cursor& c, std::string& error) {
    if (!e) {
        error = "the reference is null";
        return false;
    }
    c = {Registry::Self(e), Registry::Of(e), nullptr, nullptr};
    if (!c.type) {
        error = "the target's type is not registered";
        return false;
    }
    return true;
}

// Moves the cursor one segment deeper. `json` receives the value when the segment is a property
// (which has no address to go on from).
bool Step(Cursor& c, const std::string& seg, std::optional<Json>& json, std::string& error) {
    if (c.type) {
        const FieldInfo* f = c.type->FindField(seg);
        if (!f) {
            error = "'" + c.type->name + "' has no field '" + seg + "'";
            return false;
        }
        // The getter's result is a detached JSON value, so the caller must finish the path with
        // NavigateJson instead of another Step.
        if (!f->address) {
            json = f->get(c.self, nullptr);
            return true;
        }
        void* value = f->address(c.self);
        if (!value) {  // a missing part's field reads null
            json = f->get(c.self, nullptr);
            return true;
        }
        c = {nullptr, nullptr, value, f->type};
        return true;
    }
    switch (c.desc->kind) {
        case TypeDesc::Kind::List: {
            // DescOf gives std::vector<bool> neither size nor at. Its count is taken as 0 here, so
            // the bounds test refuses every index before at would be called.
            size_t n = c.desc->size ? c.desc->size(c.value) : 0;
            size_t index;
            if (seg == "length") {
                json = n;
                return true;
            }
            if (!ParseIndex(seg, index) || index >= n) {
                error = "no item '" + seg + "' in a list of " + std::to_string(n);
                return false;
            }
            c = {nullptr, nullptr, c.desc->at(c.value, index), c.desc->element};
            return true;
        }
        case TypeDesc::Kind::Handle: {
            // Following a handle uses up no segment. In "player.isDead" the first step stops at
            // the handle, and the second enters its target and looks up "isDead" there. The cursor
            // then has a type, so the recursion goes one level deep.
            if (!EnterEntity(c.desc->deref(c.value), c, error)) return false;
            return Step(c, seg, json, error);
        }
        case TypeDesc::Kind::Record: {
            const TypeInfo* t = Registry::Find(*c.desc->recordType);
            if (!t) {
                error = "record type is not declared";
                return false;
            }
            // A record has no entity behind it: the address of the value itself serves as the self
            // pointer for its fields.
            c = {c.value, t, nullptr, nullptr};
            return Step(c, seg, json, error);
        }
        default:
            error = "cannot look into a " + c.desc->name + " for '" + seg + "'";
            return false;
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------

const TypeInfo* TypeInfo::Base() const {
    // Looked up on each call instead of being stored, so a type may be declared before its base. A
    // base that is not registered ends the chain.
    return baseType ? Registry::Find(*baseType) : nullptr;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    // Starts at the type itself, so a field declared in a derived type hides one of the same name
    // in a base.
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

// Collects overloads from the whole chain, derived types first. ChooseOverload keeps the earlier
// of two equal scores, so this order lets a derived handler win over its base's.
std::vector<const MethodInfo*> TypeInfo::FindMethods(const std::string& methodName) const {
    std::vector<const MethodInfo*> found;
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) found.push_back(&m);
    return found;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front turns the derived-to-base walk into bases first.
    for (const TypeInfo* t = this; t; t = t->Base()) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> all;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) all.push_back(&f);
    return all;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == other) return true;
    return false;
}

bool TypeInfo::IsA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t->name == typeName) return true;
    return false;
}

// Returns the entry still empty of fields and methods, for the caller to fill. Adding a name or
// type again points the maps at the new entry, while the old one stays in types and is still
// listed by All.
TypeInfo& Registry::Add(const std::string& name, std::type_index type, TypeKind kind) {
    auto& t = tables();
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->kind = kind;
    TypeInfo* raw = info.get();
    t.types.push_back(std::move(info));
    t.byName[name] = raw;
    t.byType[type] = raw;
    return *raw;
}

const TypeInfo* Registry::Find(const std::string& name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Of(const Entity* entity) {
    // Matches the exact class only: an object whose own class is undeclared gives null even when
    // its base is registered.
    return entity ? Find(std::type_index(typeid(*entity))) : nullptr;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& t : tables().types) all.push_back(t.get());
    return all;
}

// A void pointer forgets its type, so a component must go in as Component*, the type SelfAs casts
// back from before it goes down to the concrete class.
void* Registry::Self(Entity* entity) {
    if (auto* c = dynamic_cast<Component*>(entity)) return static_cast<void*>(c);
    if (auto* o = dynamic_cast<GameObject*>(entity)) return static_cast<void*>(o);
    return nullptr;
}

const MethodInfo* Registry::ChooseOverload(const std::vector<const MethodInfo*>& candidates,
                                           const std::vector<Json>& args) {
    const MethodInfo* best = nullptr;
    // A misfit scores -1 and so cannot beat this start, while a handler without parameters scores
    // 0 and can.
    int bestScore = -1;
    for (const MethodInfo* m : candidates) {
        if (m->params.size() != args.size()) continue;
        int score = 0;
        for (size_t i = 0; i < args.size() && score >= 0; ++i) {
            // For overloads taking an int and a float, the argument 3 scores 2 and 1, so the int
            // one is chosen; 3.5 scores 0 and 2, which rules the int one out.
            int fit = m->params[i]->match(args[i]);
            score = fit == 0 ? -1 : score + fit;
        }
        if (score > bestScore) {
            best = m;
            bestScore = score;
        }
    }
    return best;
}

bool Registry::Call(Entity* entity, const TypeInfo* type, const std::string& method,
                    const std::vector<Json>& args, const ResolveContext& ctx, Json& result,
                    std::string& error) {
    if (!type) {
        error = "unknown target type";
        return false;
    }
    auto candidates = type->FindMethods(method);
    if (candidates.empty()) {
        error = "'" + type->name + "' has no handler '" + method + "'";
        return false;
    }
    const MethodInfo* m = ChooseOverload(candidates, args);
    if (!m) {
        error = "no overload of '" + method + "' takes these " + std::to_string(args.size()) + " arguments";
        return false;
    }
    // The match looked only at the kind of each argument, so the call can still fail here, for
    // instance on an integer outside the parameter's range.
    return m->call(entity ? Self(entity) : nullptr, args, ctx, result, error);
}

bool Registry::GetPath(Entity* entity, const TypeInfo* type, const std::string& path, Json& out,
                       std::string& error) {
    auto parts = Split(path, '.');
    Cursor c{entity ? Self(entity) : nullptr, type};
    for (size_t i = 0; i < parts.size(); ++i) {
        std::optional<Json> json;
        if (!Step(c, parts[i], json, error)) return false;
        // The step at i produced this value, so the rest of the path starts at i + 1.
        if (json) return NavigateJson(std::move(*json), parts, i + 1, out, error);
    }
    if (c.type) {
        error = "the path names an object, not a value";
        return false;
    }
    // Without a write context, references come out as object paths.
    out = c.desc->toJson(c.value, nullptr);
    return true;
}

bool Registry::SetPath(Entity* entity, const TypeInfo* type, const std::string& path, const Json& value,
                       const ResolveContext& ctx, std::string& error) {
    auto parts = Split(path, '.');
    Cursor c{entity ? Self(entity) : nullptr, type};
    // Stops one segment early, because the last one must be written through its owner. For
    // "voteItems.0.voted" the loop ends at item 0, and the code below opens that item and sets
    // "voted".
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        std::optional<Json> json;
        if (!Step(c, parts[i], json, error)) return false;
        // The JSON is only a copy, so a change made inside it would not reach the object.
        if (json) {
            error = "'" + parts[i] + "' is a computed value and cannot be changed in place";
            return false;
        }
    }
    const std::string& last = parts.back();
    if (!c.type && c.desc->kind == TypeDesc::Kind::Handle && !EnterEntity(c.desc->deref(c.value), c, error))
        return false;
    if (!c.type && c.desc->kind == TypeDesc::Kind::Record) c = {c.value, Find(*c.desc->recordType)};
    if (c.type) {
        const FieldInfo* f = c.type->FindField(last);
        if (!f) {
            error = "'" + c.type->name + "' has no field '" + last + "'";
            return false;
        }
        if (!f->set) {
            error = "'" + last + "' is read-only";
            return false;
        }
        // Bounds added with Within are wrapped around set, so they apply to writes by path too.
        return f->set(c.self, value, ctx, error);
    }
    size_t index;
    if (c.desc->kind != TypeDesc::Kind::List || !ParseIndex(last, index) || index >= c.desc->size(c.value)) {
        error = "no item '" + last + "' to set";
        return false;
    }
    // Overwrites an existing item; the index must be below the current size, so this does not
    // lengthen a list.
    return c.desc->element->fromJson(c.desc->at(c.value, index), value, ctx, error);
}

// ---------------------------------------------------------------------------------------------

namespace registry_detail {
// out needs room for maxCount floats. Places past the end of the input keep what the caller put
// there, which is how defaults work; after a failure the earlier items may already be written.
bool ReadNumbers(const Json& in, float* out, size_t minCount, size_t maxCount, std::string& error) {
    if (!in.is_array() || in.size() < minCount || in.size() > maxCount) {
        error =
            "expected a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers";
        return false;
    }
    for (size_t i = 0; i < in.size(); ++i) {
        if (!in[i].is_number()) {
            error = "expected numbers";
            return false;
        }
        double v = in[i].get<double>();
        // Written as a negated comparison so that NaN fails as well. The check comes before the
        // cast because converting a double beyond float's range is undefined.
        if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
            error = "item " + std::to_string(i) + ": " + NumberText(in[i]) + " is out of range for a float";
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}

std::string NumberText(const Json& j) {
    return j.dump();
}

bool WithinBounds(const Json& in, double min, double max, std::string& error) {
    auto text = [](double v) {
        // Whole bounds print without a fraction: 0 against 1 to 12 reads "0 is out of range (1 to
        // 12)". The 1e15 limit keeps the cast well inside long long.
        return v == std::floor(v) && std::fabs(v) < 1e15 ? std::to_string(static_cast<long long>(v))
                                                         : WriteFloat(v).dump();
    };
    if (in.is_number()) {
        double v = in.get<double>();
        if (v >= min && v <= max) return true;
        error = NumberText(in) + " is out of range (" + text(min) + " to " + text(max) + ")";
        return false;
    }
    // Lengths are held to max only, so an empty text or list passes a min of 1. Text is counted in
    // bytes, so a non-ASCII character in UTF-8 takes more than one.
    size_t count = in.is_string() ? in.get_ref<const std::string&>().size() : in.is_array() ? in.size() : 0;
    if (static_cast<double>(count) <= max) return true;
    error = (in.is_string() ? "the text has " + std::to_string(count) + " bytes"
                            : "the list has " + std::to_string(count) + " items") +
            ", more than the " + text(max) + " allowed";
    return false;
}

Json WriteFloat(double v) {
    // A float written through its own shortest text: 0.1f reads back as 0.1, not 0.10000000149011612.
    float f = static_cast<float>(v);
    // A double that no float equals keeps its full precision; NaN leaves here too, since it is
    // unequal to itself.
    if (static_cast<double>(f) != v) return v;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return v;
    double shortest = 0;
    std::from_chars(buf, end, shortest);
    return shortest;
}

Json EntityRef(const Entity* e, const WriteContext* ctx) {
    if (!e) return nullptr;
    if (ctx && ctx->ref) return ctx->ref(e);
    // Only the owning object's path is written, not which component it was. Reading into a Handle
    // finds it again by the handle's type.
    if (auto* c = dynamic_cast<const Component*>(e)) return c->Object() ? Json(c->Object()->Path()) : Json();
    if (auto* o = dynamic_cast<const GameObject*>(e)) return o->Path();
    return nullptr;
}

Entity* ResolveRef(const Json& in, const ResolveContext& ctx, std::string& error) {
    if (!ctx.resolve) {
        error = "references cannot be resolved here";
        return nullptr;
    }
    Entity* e = ctx.resolve(in, error);
    // Keeps the resolver's own message if it gave one, so a null result comes with some
    // explanation.
    if (!e && error.empty()) error = "the reference names nothing";
    return e;
}

Json RecordToJson(std::type_index type, const void* value, const WriteContext* ctx) {
    const TypeInfo* info = Registry::Find(type);
    if (!info) return nullptr;
    Json out = Json::object();
    // Bases come first, so where a derived type reuses a field name its value replaces the base's
    // under that key.
    for (const FieldInfo* f : info->AllFields())
        if (f->authored && !f->isStatic) out[f->name] = f->get(const_cast<void*>(value), ctx);
    return out;
}

bool RecordFromJson(std::type_index type, void* value, const Json& in, const ResolveContext& ctx,
                    std::string& error) {
    const TypeInfo* info = Registry::Find(type);
    if (!info) {
        error = "record type is not declared";
        return false;
    }
    if (!in.is_object()) {
        error = "expected an object of the fields of '" + info->name + "'";
        return false;
    }
    // Only the keys present are written; other fields keep their values. A failure leaves the
    // fields set before it changed.
    for (auto& [key, v] : in.items()) {
        const FieldInfo* f = info->FindField(key);
        if (!f || !f->set) {
            error = "'" + info->name + "' has no field '" + key + "'";
            return false;
        }
        if (!f->set(value, v, ctx, error)) {
            // Each level adds its own prefix, so a fault deep in the data reads like "points: item
            // 2: speed: expected a number".
            error = key + ": " + error;
            return false;
        }
    }
    return true;
}
}  // namespace registry_detail

bool Codec<Color>::FromJson(Color& c, const Json& in, const ResolveContext&, std::string& e) {
    if (in.is_string()) {  // "#RRGGBB" or "#RRGGBBAA"
        std::string s = in.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                // Adds a full alpha byte so both forms share one layout: "#E5484D" becomes
                // E5484DFF, giving red 229 / 255, about 0.898, and alpha 1.
                if (s.size() == 7) v = (v << 8) | 0xFF;
                c = {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                     (v & 0xFF) / 255.0f};
                return true;
            }
        }
        e = "expected a colour like \"#E5484D\"";
        return false;
    }
    // The fourth 1 is the alpha used when the list has three numbers. List components are taken as
    // given, not limited to 0 to 1.
    float f[4] = {1, 1, 1, 1};
    if (!registry_detail::ReadNumbers(in, f, 3, 4, e)) return false;
    c = {f[0], f[1], f[2], f[3]};
    return true;
}
