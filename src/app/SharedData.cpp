/*
 * Publishes the scene's hat and material tables through `instance` and looks entries up by index,
 * with a bounds check so that a bad stored index gives a logged null.
 */
#include "app/SharedData.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

// The component created last wins, replacing the instance of an earlier scene.
void SharedData::OnCreated() {
    instance = this;
}

const Hat* SharedData::HatAt(int index) const {
    if (index < 0 || index >= static_cast<int>(hats.size())) {
        Log::Error("shared data: hat ", index, " is outside the table of ", hats.size());
        return nullptr;
    }
    // Points into the vector, so it must not be kept across a change to `hats`.
    return &hats[index];
}

Material* SharedData::MaterialAt(int index) const {
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        Log::Error("shared data: colour ", index, " is outside the table of ", materials.size());
        return nullptr;
    }
    return materials[index];
}

DECLARE_RECORD(Hat) {
    t.Field("sprite", &Hat::sprite);
    t.Field("localPosition", &Hat::localPosition);
    t.Field("isFront", &Hat::isFront);
}

DECLARE_COMPONENT(SharedData) {
    t.Base<Component>();
    t.Field("hats", &SharedData::hats);
    t.Field("materials", &SharedData::materials);
    t.Static("instance", &SharedData::instance);
}
