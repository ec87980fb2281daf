// On level 86's giraffe: a press on it and then a drag that has gone more than 0.5 units from the
// press, leaning less than 45 degrees from straight up, raises `onComplete` once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Level86_Giraffe : public Component {
public:
    static constexpr float MAX_LEAN = 45;

    Event<> onComplete;

    // --- run-time state ---
    bool completed = false;
    Vec3 beginPosition;  // world point of the press

    void OnPointerPressed() override;
    void OnPointerDragged() override;
};
