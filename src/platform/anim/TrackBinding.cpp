/*
 * Resolves an animation track to a field of a live object, then writes the track's value there for
 * a given time. Bind walks to the object and its entity, lets BindField settle on one of four ways
 * to write, and sets the target last. Write checks that the target still exists and follows the
 * chosen way, with WritePath as the route through the registry. Both calls must get the same
 * track, because the decoded steps are indexed by that track's keys.
 */
#include "platform/anim/TrackBinding.h"

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace {
// "Body/Hat#2": child names below `root`, "#n" for the n-th sibling of that name; "" is root itself.
GameObject* FindBelow(GameObject* root, const std::string& objectPath) {
    GameObject* at = root;
    size_t start = 0;
    // For "Body/Hat#2" the first pass moves to the child Body, the second to its second child
    // named Hat. A missing child makes `at` null, which ends the walk and is returned.
    while (at && start < objectPath.size()) {
        size_t end = objectPath.find('/', start);
        std::string name =
            objectPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int nth = 1;
        // A trailing "#" with nothing after it stays part of the name. A suffix that atoi reads as
        // 0, such as "#0" or "#x", matches no child, since counting starts at 1.
        if (size_t hash = name.rfind('#'); hash != std::string::npos && hash + 1 < name.size()) {
            nth = std::atoi(name.c_str() + hash + 1);
            name.resize(hash);
        }
        GameObject* found = nullptr;
        // The name is tested first, so `nth` counts down only on children of that name.
        for (auto& child : at->Children())
            if (child->name == name && --nth == 0) {
                found = child.get();
                break;
            }
        at = found;
        start = end == std::string::npos ? objectPath.size() : end + 1;
    }
    return at;
}

// The value types a track of numbers writes, built as the registry would read them from a list.
bool FromNumbers(float& v, const double* n, size_t count) {
    if (count != 1) return false;
    v = static_cast<float>(n[0]);
    return true;
}
bool FromNumbers(double& v, const double* n, size_t count) {
    if (count != 1) return false;
    v = n[0];
    return true;
}
// A third number is accepted and dropped, so three-number keys also fit a flat vector.
bool FromNumbers(Vec2& v, const double* n, size_t count) {
    if (count < 2 || count > 3) return false;
    v = {static_cast<float>(n[0]), static_cast<float>(n[1])};
    return true;
}
bool FromNumbers(Vec3& v, const double* n, size_t count) {
    if (count < 2 || count > 3) return false;
    v = {static_cast<float>(n[0]), static_cast<float>(n[1]), count > 2 ? static_cast<float>(n[2]) : 0.0f};
    return true;
}
bool FromNumbers(Color& c, const double* n, size_t count) {
    if (count < 3 || count > 4) return false;
    c = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
         count > 3 ? static_cast<float>(n[3]) : 1.0f};
    return true;
}

// Plain numbers have no axes. These overloads let WriteNumbers compile for them, and the null
// makes an axis write fail.
float* AxisOf(float&, int) {
    return nullptr;
}
float* AxisOf(double&, int) {
    return nullptr;
}
float* AxisOf(Vec2& v, int axis) {
    return axis == 0 ? &v.x : &v.y;
}
float* AxisOf(Vec3& v, int axis) {
    return axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z;
}
float* AxisOf(Color& c, int axis) {
    return axis == 0 ? &c.r : axis == 1 ? &c.g : axis == 2 ? &c.b : &c.a;
}

// `self` and `value` pass through untyped pointers, so T must be exactly the field's type;
// WriterFor ensures this by picking T from the field's descriptor.
template <class T>
bool WriteNumbers(const FieldInfo& field, void* self, const double* numbers, size_t count, int axis) {
    T value{};
    if (axis >= 0) {
        field.read(self, &value);  // the other axes stay as they are
        float* part = AxisOf(value, axis);
        if (!part || count != 1) return false;
        *part = static_cast<float>(numbers[0]);
    } else if (!FromNumbers(value, numbers, count)) {
        return false;
    }
    field.assign(self, &value);
    return true;
}

// The most numbers a value type that tracks write holds (a colour).
constexpr size_t MAX_NUMBERS = 4;

template <class T>
bool Is(const TypeDesc* desc) {
    return desc == DescOf<T>();
}

// Null means no typed writer fits, and BindField then stays with the registry's paths.
auto WriterFor(const TypeDesc* desc) -> bool (*)(const FieldInfo&, void*, const double*, size_t, int) {
    if (Is<float>(desc)) return &WriteNumbers<float>;
    if (Is<double>(desc)) return &WriteNumbers<double>;
    if (Is<Vec2>(desc)) return &WriteNumbers<Vec2>;
    if (Is<Vec3>(desc)) return &WriteNumbers<Vec3>;
    if (Is<Color>(desc)) return &WriteNumbers<Color>;
    return nullptr;
}
}  // namespace

bool TrackBinding::Bind(GameObject* root, const AnimTrack& track, std::string& error) {
    // Cleared first and set only at the end, so a failure on the way leaves the binding unbound.
    target = {};
    steps.clear();
    GameObject* object = FindBelow(root, track.object);
    if (!object) {
        error = "no object \"" + track.object + "\" below " + (root ? root->Path() : std::string("nothing"));
        return false;
    }
    Entity* entity = object;
    if (!track.component.empty()) {
        entity = object->GetComponentByTypeName(track.component);
        if (!entity) {
            error = object->Path() + " has no " + track.component;
            return false;
        }
    }
    const TypeInfo* type = Registry::Of(entity);
    std::string base;
    // For "localPosition.y" the axis is 1 and the path becomes "localPosition"; without an axis
    // the path is the whole field name.
    axis = AnimFieldAxis(type, track.field, base);
    path = axis >= 0 ? base : track.field;
    self = Registry::Self(entity);
    if (!BindField(type, track, error)) return false;
    // The typed ways have already found their field; a path is read once here so that a bad one
    // fails at binding, not on the first write.
    if (way == Way::Path) {
        Json probe;
        if (!Registry::GetPath(entity, type, path, probe, error))
            return false;  // a deep path that leads nowhere
    }
    target = entity->Id();
    return true;
}

// Chooses how the track writes: typed when the path is one field (and maybe its axis) with typed
// access, through the registry's paths otherwise.
bool TrackBinding::BindField(const TypeInfo* type, const AnimTrack& track, std::string& error) {
    // Path is the fallback: each early `return true` below leaves it in place.
    way = Way::Path;
    field = type && path.find('.') == std::string::npos ? type->FindField(path) : nullptr;
    if (!field || !field->assign || !field->read || field->isStatic) return true;
    // Needs at least one key and looks only at the first. A count that does not suit the field's
    // type shows up later, in Write.
    bool numeric = !track.keys.front().numbers.empty() && track.keys.front().numbers.size() <= MAX_NUMBERS;
    if (axis >= 0 || track.linear) {
        numbers = numeric ? WriterFor(field->type) : nullptr;
        if (numbers) way = axis >= 0 ? Way::Axis : Way::Numbers;
        return true;
    }
    if (!field->type->decode) return true;
    for (const AnimKey& key : track.keys) {
        // One key that does not decode fails the whole binding; the steps gathered so far are
        // cleared by the next Bind.
        std::shared_ptr<void> value = field->type->decode(key.value, ResolveContext::ByPath(), error);
        if (!value) return false;
        steps.push_back(std::move(value));
    }
    way = Way::Steps;
    return true;
}

bool TrackBinding::Write(const AnimTrack& track, double time, std::string& error) const {
    // Must come before any use of `self`, a raw pointer that means nothing once the entity is
    // gone.
    if (!EntityTable::Find(target)) {
        error = "the animated object is gone";
        return false;
    }
    switch (way) {
        case Way::Steps:
            field->assign(self, steps[track.KeyAt(time)].get());
            return true;
        case Way::Numbers:
        case Way::Axis: {
            double values[MAX_NUMBERS];
            size_t count = track.SampleNumbers(time, values, MAX_NUMBERS);
            // The writer checks the count: 2 numbers for a float field are refused and the field
            // keeps its value.
            if (numbers(*field, self, values, count, axis)) return true;
            error = "'" + track.field + "' does not take " + std::to_string(count) + " numbers";
            return false;
        }
        case Way::Path:
            break;
    }
    return WritePath(track, time, error);
}

// Looks the entity up again and resolves the path on each write. For an axis it reads the whole
// value, replaces one element and writes it all back: axis 1 set to 9 turns [1, 2, 3] into [1, 9,
// 3].
bool TrackBinding::WritePath(const AnimTrack& track, double time, std::string& error) const {
    Entity* entity = EntityTable::Find(target);
    const TypeInfo* type = Registry::Of(entity);
    Json value = track.Sample(time);
    if (axis < 0) return Registry::SetPath(entity, type, path, value, ResolveContext::ByPath(), error);
    Json whole;
    if (!Registry::GetPath(entity, type, path, whole, error)) return false;
    // Axis 2 of a two-element array is refused here, as 2 <= 2, so the write below stays within
    // the array.
    if (!whole.is_array() || whole.size() <= static_cast<size_t>(axis)) {
        error = "'" + path + "' has no axis " + std::to_string(axis);
        return false;
    }
    whole[static_cast<size_t>(axis)] = value;
    return Registry::SetPath(entity, type, path, whole, ResolveContext::ByPath(), error);
}
