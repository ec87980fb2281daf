// Level 29: the picture is tiny and the player is asked to make it big. Spreading two fingers (or
// turning the wheel) over it is the answer: the level is solved as soon as the zoom factor goes
// above 0.6. A factor of exactly 0.6 is not enough.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ZoomManager;

class Level29 : public Component {
public:
    static constexpr float SOLVED_ZOOM = 0.6f;  // strictly above it solves

    Handle<ZoomManager> zoomManager;

    // Bound to the zoom's change event.
    void CheckComplete();
};
