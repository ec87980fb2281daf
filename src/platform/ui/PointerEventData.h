// What an interface pointer hook is told: which finger, where it is and where it went down (reference
// pixels, origin top-left, y down, like every screen position), how far it moved since the last
// event, and which elements the press and the drag went to.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

struct PointerEventData {
    int finger = -1;  // -1: the mouse; 0 and up: a touch
    Vec2 position;
    Vec2 delta;  // since the previous event of this pointer
    Vec2 pressPosition;
    Handle<GameObject> hit;      // the topmost raycast target under `position` when the event began
    Handle<GameObject> pressed;  // the object the press went to
    Handle<GameObject> dragged;  // the object the drag goes to, once one has begun
    bool dragging = false;
    bool eligibleForClick = false;  // no drag has begun since the press
};
