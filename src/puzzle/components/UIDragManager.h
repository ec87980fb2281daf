// Drags an element of the interface (the question text of some levels): the element keeps the
// offset it had from the pointer when the drag began, follows it while puzzle input is accepted,
// and raises `onEndDrag` when a drag ends while input is accepted. The element needs a graphic
// that is a raycast target for the interface to hand it the drag.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class UIDragManager : public Component {
public:
    Vec3 delta;
    Event<> onEndDrag;  // code may add listeners to a component it has just attached

    bool ReceivesInterfacePointer() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override;
    void OnDrag(const PointerEventData&) override;
    void OnEndDrag(const PointerEventData&) override;
};
