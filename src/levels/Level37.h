// Level 37: when the player does the right thing (OnCorrect, bound in the level's data), the stick
// slides to its place over 2 s, linearly, and then the level is solved.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Level37 : public Component {
public:
    static constexpr float SLIDE_SECONDS = 2;

    // --- set in the level ---
    Handle<GameObject> stick;
    Vec3 destination;  // the stick's local position once it is in place

    void OnCorrect();
};
