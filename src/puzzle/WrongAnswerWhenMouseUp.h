// A collider that is a wrong answer as soon as the pointer pressed on it is let go, wherever that
// is: the wrong-answer icon goes to `wrongIconPosition` when `specifyWrongIconPosition` is set, on
// the object otherwise, while puzzle input is accepted.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class WrongAnswerWhenMouseUp : public Component {
public:
    bool specifyWrongIconPosition = false;
    Vec3 wrongIconPosition;

    void OnPointerReleased() override;
};
