// Lets a child's collider drag its parent: presses, drags and releases on this object's collider
// go to the DragManager of the parent object, as if the parent's own collider had them.
#pragma once

#include "platform/core/Component.h"

class DragManager;

class DragChild : public Component {
public:
    void OnPointerPressed() override;
    void OnPointerDragged() override;
    void OnPointerReleased() override;

private:
    DragManager* ParentDrag() const;
};
