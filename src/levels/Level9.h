// Level 9: the elephant hides by leaving the screen. Solved when the target's centre is released
// more than 0.45 beyond the left or right edge; `onComplete` is raised right after the right answer.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Level9 : public Component {
public:
    Handle<GameObject> target;
    Event<> onComplete;

    // Bound to the release of the dragged target.
    void CheckComplete();
};
