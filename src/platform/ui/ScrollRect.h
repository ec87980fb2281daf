// A scroll view: `content` (a child of the viewport, usually grown by a ContentSizeFitter) moves
// inside `viewport` (this object when unset), which clips what is drawn and hit below it. A drag
// anywhere on it (also one that began on a button inside, which then does not click) moves the
// content with the pointer along the enabled axes; the wheel over it scrolls by
// `scrollSensitivity` reference pixels a notch. The content is held inside: it never leaves a gap
// at an edge, and content smaller than the viewport stays at the top (and the left).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class RectTransform;

class ScrollRect : public Component {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 60;

    void OnCreated() override;
    bool ReceivesInterfacePointer() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    // The viewport's object: the one that clips.
    GameObject* ViewportObject() const;
    // Scrolls by wheel notches (positive: towards the top).
    void Scroll(float wheel);
    // Moves the content by `offset` (in the content's parent space) along the enabled axes, held inside.
    void MoveContent(Vec2 offset);
    // Pulls the content back inside the viewport; the layout pass calls it after laying out.
    void ClampContent();

private:
    Vec2 LocalPointer(Vec2 screen) const;

    Vec2 dragStartContent;
    Vec2 dragStartPointer;
};
