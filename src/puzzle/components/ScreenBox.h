// Sizes the object's box collider to the main camera's whole view, once before its first frame: a
// catch-all for presses anywhere on screen, whatever the window's shape.
#pragma once

#include "platform/core/Component.h"

class BoxCollider;

class ScreenBox : public Component {
public:
    Handle<BoxCollider> boxCollider;  // null: the object's own

    void OnStart() override;
};
