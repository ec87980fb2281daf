// Level 5: the mouse leaves the maze by being carried over its walls. Solved when the target's
// centre is released closer than 0.7 to the left or right edge of the screen, or beyond it.
#pragma once

#include "platform/core/Component.h"

class Level5 : public Component {
public:
    Handle<GameObject> target;

    // Bound to the release of the dragged target.
    void CheckComplete();
};
