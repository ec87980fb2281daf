// Where one track of a state writes on a live object: the track's object below the animator's
// object, its component (or the object itself) and the field, so any registered field of any
// component can be animated. Everything is looked up once, when the track is bound (on entering a
// state): a frame's write goes straight to the field in its own type, with no JSON and no name.
//   - a track whose keys step writes the key's value, read from the file once when bound;
//   - a track of numbers that interpolates writes them as a float, a vector or a colour;
//   - an axis track ("localPosition.y", "color.a") writes one number into the whole value.
// A path deeper than a field and its axis (into a record, a list or a reference) is written
// through the registry's paths, as it may lead somewhere else from one frame to the next.
// A binding holds an entity id: when its target is destroyed the next write fails cleanly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimController.h"
#include "platform/core/Entity.h"

class GameObject;

class TrackBinding {
public:
    // Finds the track's target below `root`; false with an error when the object, component or
    // field is not there, or a key's value does not fit the field.
    bool Bind(GameObject* root, const AnimTrack& track, std::string& error);
    bool IsBound() const { return static_cast<bool>(target); }
    void Unbind() { target = {}; }
    // Writes the track's value `time` ticks into its state; false with the field's error.
    bool Write(const AnimTrack& track, double time, std::string& error) const;

private:
    enum class Way { Steps, Numbers, Axis, Path };
    // Builds a value of the field's type from numbers (or changes one axis of it) and assigns it.
    using NumberWriter = bool (*)(const FieldInfo& field, void* self, const double* numbers, size_t count,
                                  int axis);

    bool BindField(const TypeInfo* type, const AnimTrack& track, std::string& error);
    bool WritePath(const AnimTrack& track, double time, std::string& error) const;

    EntityId target;
    Way way = Way::Path;
    void* self = nullptr;  // the registry's self pointer of the target
    const FieldInfo* field = nullptr;
    NumberWriter numbers = nullptr;
    int axis = -1;
    std::vector<std::shared_ptr<void>> steps;  // by key: its value in the field's type
    std::string path;                          // Path: the field path; for an axis track, the whole vector's
};
