// Turns pointer movement on this object's collider into events for a level script: `onBeginDrag`
// once the pointer has gone more than `minDrag` world units from where it was pressed, then
// `onMouseDrag` in that frame and every later frame of the drag. Nothing is raised while puzzle
// input is paused; a release ends the drag.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class OnDragEvent : public Component {
public:
    float minDrag = 0.2f;  // world units
    Event<> onBeginDrag;
    Event<> onMouseDrag;
    Vec3 beginPosition;  // world point of the press
    bool dragged = false;

    void OnPointerPressed() override;
    void OnPointerDragged() override;
    void OnPointerReleased() override { dragged = false; }
};
