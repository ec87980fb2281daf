// Where one track of a state writes on a live object: the track's object below the animator's
// object, its component (or the object itself) and the field, all through the registry, so any
// registered field of any component can be animated. A binding holds an entity id, never a
// pointer: when its target is destroyed the next write fails cleanly.
#pragma once

#include <string>

#include "platform/anim/AnimController.h"
#include "platform/core/Entity.h"

class GameObject;

class TrackBinding {
public:
    // Finds the track's target below `root`; false with an error when the object, component or
    // field is not there.
    bool Bind(GameObject* root, const AnimTrack& track, std::string& error);
    bool IsBound() const { return static_cast<bool>(target); }
    void Unbind() { target = {}; }
    // Writes one value (one number, for an axis track); false with the field's error.
    bool Write(const Json& value, std::string& error) const;

private:
    EntityId target;
    std::string path;  // the field path; for an axis track, the path of the whole vector
    int axis = -1;
};
