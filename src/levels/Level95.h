// Level 95: a row of switches must be set to the one right pattern, only the third and the tenth
// on. Each switch shows its "on" object while it is on; the scene's own buttons flip them. Check
// compares them in order and reports the first mismatch as wrong; there is no pause, the player
// changes switches and submits again.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class Level95 : public Component {
public:
    static constexpr int MAX_SWITCHES = 11;

    // --- set in the level ---
    std::vector<Handle<GameObject>> switches;  // shown while the switch is on

    void Check();
    // A switch's button: flips switch `index` (shows or hides its "on" object).
    void Toggle(int32_t index);

    static bool OnInPattern(int index) { return index == 2 || index == 9; }
};
