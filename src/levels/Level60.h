// Level 60: one elephant, and the player is asked for two. Holding it for more than a second (as
// one holds a picture to copy it) brings up a Copy button; every release starts the count again,
// but the button, once up, stays. Copying parts the elephant and its copy to either side of the
// level's centre, 1 unit each way in 0.3 s, and the level is solved 0.4 s after the tap.
#pragma once

#include "platform/core/Component.h"

class Level60 : public Component {
public:
    static constexpr float HOLD_SECONDS = 1;
    static constexpr float PART = 1;  // how far each elephant moves from the centre
    static constexpr float PART_SECONDS = 0.3f;
    static constexpr float SOLVED_AFTER = 0.4f;

    // --- set in the level ---
    Handle<GameObject> copy;  // the Copy button, hidden at first
    Handle<GameObject> elephant1;
    Handle<GameObject> elephant2;  // waits behind elephant1, on the same spot

    // --- run-time state ---
    float holdTime = 0;
    bool copied = false;

    void OnHeld();  // hold relay: every frame the elephant is held
    void OnUp();    // release
    void OnCopy();  // the Copy button
};
