// A collider that is the right answer when tapped: a press and a release over it that moved less
// than 10 pixels put the right-answer icon on the object and solve the level, while puzzle input is
// accepted. A longer move is a drag and does nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RightAnswerWhenClick : public Component {
public:
    static constexpr float TAP_LIMIT_PIXELS = 10;

    Vec3 beginPosition;  // screen pixels of the press

    void OnPointerPressed() override;
    void OnPointerClicked() override;
};
