// Level 100, the last one: the prize box opens with a swipe upwards on it (more than 0.5 units,
// leaning less than 25 degrees from straight up). The lid rises 0.6 in 0.2 s and the message
// inside shows; what solves the level is in that message, not here.
#pragma once

#include "platform/core/Component.h"

class Level100 : public Component {
public:
    static constexpr float MAX_LEAN = 25;
    static constexpr float LID_RISE = 0.6f;
    static constexpr float LID_SECONDS = 0.2f;

    // --- set in the level ---
    Handle<GameObject> message;  // hidden until the box is open
    Handle<GameObject> boxTop;   // the lid

    // --- run-time state ---
    Vec3 beginPosition;
    bool boxOpened = false;

    void OnBoxMouseDown();  // press on the box
    void OnBoxMouseDrag();  // every frame of a drag from it
};
