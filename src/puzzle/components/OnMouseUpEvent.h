// Raises `onMouseUp` when the pointer goes up after a press on this object's collider, wherever it
// is, and `onMouseUpAsButton` when it goes up over that same collider; a release over it raises
// both. Nothing is raised while puzzle input is paused.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class OnMouseUpEvent : public Component {
public:
    Event<> onMouseUp;
    Event<> onMouseUpAsButton;

    void OnPointerReleased() override;
    void OnPointerClicked() override;
};
