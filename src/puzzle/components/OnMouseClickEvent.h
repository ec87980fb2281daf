// Raises `onMouseClick` for a tap on this object's collider: a release over the collider it was
// pressed on, less than 10 reference pixels from where it went down, while puzzle input is accepted.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class OnMouseClickEvent : public Component {
public:
    Event<> onMouseClick;
    Vec3 beginPosition;  // screen pixels of the press

    static constexpr float TAP_DISTANCE = 10;  // reference pixels: this far or more is a drag

    void OnPointerPressed() override;
    void OnPointerClicked() override;
};
