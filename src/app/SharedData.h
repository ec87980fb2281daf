// The colour and hat tables of a scene that shows characters (the lobby and the match). The lobby,
// the customization panel and the match all index them the same way: a colour index picks a
// material, named after its colour; hat index 0 means no hat.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

// One entry of the hat table. localPosition is in interface units: a character divides it by 300,
// an interface preview uses it as it is.
struct Hat {
    const Sprite* sprite = nullptr;
    Vec2 localPosition;
    bool isFront = false;
};

class SharedData : public Component {
public:
    std::vector<Hat> hats;
    std::vector<Material*> materials;

    static inline Handle<SharedData> instance;

    void OnCreated() override;

    // The entries, or null for an index outside the table (logged).
    const Hat* HatAt(int index) const;
    Material* MaterialAt(int index) const;
};
