// Level 38: the chicken is laid out in the level as a child of the thing it hides behind; 0.1 s
// after the level is made it is handed to the level object itself, where it stands, so moving its
// hiding place no longer takes it along. The level never reports an answer itself: the chicken
// carries its own answer component.
#pragma once

#include "platform/core/Component.h"

class Level38 : public Component {
public:
    static constexpr float DETACH_SECONDS = 0.1f;

    // --- set in the level ---
    Handle<GameObject> chicken;

    void OnStart() override;
};
