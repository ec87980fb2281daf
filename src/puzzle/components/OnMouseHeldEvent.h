// Raises `onMouseHeld` every frame the pointer is held over this object's collider, wherever the
// press began. It fires also while puzzle input is paused and while the application is paused: a
// hold is a state of the picture, not an answer.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class OnMouseHeldEvent : public Component {
public:
    Event<> onMouseHeld;

    void OnPointerOver() override;
};
