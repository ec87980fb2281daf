/*
 * Forwards pointer events from a child's collider to the DragManager one level up. The manager is
 * looked up at each event, so a change of parent takes effect at the next one.
 */
#include "puzzle/components/DragChild.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/components/DragManager.h"

DragManager* DragChild::ParentDrag() const {
    // Only the direct parent is searched; a DragManager on a grandparent is not found.
    GameObject* parent = Object()->Parent();
    DragManager* drag = parent ? parent->GetComponent<DragManager>() : nullptr;
    if (!drag) Log::Error("DragChild: the parent of ", Object()->Path(), " has no DragManager");
    return drag;
}

void DragChild::OnPointerPressed() {
    if (DragManager* drag = ParentDrag()) drag->OnMouseDown();
}

void DragChild::OnPointerDragged() {
    if (DragManager* drag = ParentDrag()) drag->OnMouseDrag();
}

void DragChild::OnPointerReleased() {
    if (DragManager* drag = ParentDrag()) drag->OnMouseUp();
}

DECLARE_COMPONENT(DragChild) {
    t.Base<Component>();
}
