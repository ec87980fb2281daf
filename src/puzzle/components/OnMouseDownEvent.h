// Raises `onMouseDown` when the pointer goes down on this object's collider, while puzzle input is
// accepted.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class OnMouseDownEvent : public Component {
public:
    Event<> onMouseDown;

    void OnPointerPressed() override;
};
