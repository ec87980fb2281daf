// Level 77: once the right thing is done (the scene says what), two matches glide to their places
// and lie down, a quarter turn clockwise, in a second; the level stops taking input meanwhile and is
// solved half a second after they have landed.
#pragma once

#include "platform/core/Component.h"

class Level77 : public Component {
public:
    static constexpr float MOVE_SECONDS = 1;
    static constexpr float LIE_DOWN_DEGREES = -90;
    static constexpr float RIGHT_DELAY = 1.5f;

    // --- set in the level ---
    Handle<GameObject> match1, match2;
    Handle<GameObject> des1, des2;  // where each match comes to rest

    void OnCorrect();
};
