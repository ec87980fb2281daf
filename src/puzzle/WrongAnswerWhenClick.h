// A collider that is a wrong answer when tapped: a press and a release over it that moved less than
// 15 pixels put the wrong-answer icon on the object, while puzzle input is accepted.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class WrongAnswerWhenClick : public Component {
public:
    static constexpr float TAP_LIMIT_PIXELS = 15;

    Vec3 beginPosition;  // screen pixels of the press

    void OnPointerPressed() override;
    void OnPointerClicked() override;
};
