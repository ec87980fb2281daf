// The rectangle of an interface element within its parent's rectangle, y up like the world.
//
// The anchors (0..1 of the parent's rectangle) give a point or an area of the parent; the element's
// size is the anchors' span plus `sizeDelta`, and its pivot (0..1 of its own rectangle) sits at the
// anchors' point for the pivot plus `anchoredPosition`:
//   anchorLow  = parent.min + anchorMin * parent.size      anchorHigh = parent.min + anchorMax * parent.size
//   size       = anchorHigh - anchorLow + sizeDelta
//   pivot at     anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition   (the local position)
// and the element's own rectangle, in its local space, is [-pivot * size, (1 - pivot) * size].
//
// The layout pass (UiLayout) writes the object's localPosition from this, so scale and rotation
// work through the normal transform chain; it runs again when something it reads changed. The two stay one
// state: when code moves the transform itself (a tween of the local position, a drag that sets the world
// position), the next pass reads the move back into `anchoredPosition`; an element placed before its first
// pass (an instance created at a point, a clone) keeps where it was put. Tween `anchoredPosition` with
// DoAnchorPos when the element should follow its anchors while it moves.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/time/Tween.h"

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The element's rectangle in its own local space, as the last layout pass found it.
    Rect GetRect() const { return rect; }
    Vec2 Size() const { return {rect.width, rect.height}; }

    // The anchored position including a move of the transform since the last layout pass.
    Vec2 AnchoredPosition() const;
    // Sets the anchored position and moves the transform at once.
    void SetAnchoredPosition(Vec2 position);
    // Sets the size the element will have, whatever its anchors span.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, rect.height}); }
    void SetHeight(float height) { SetSize({rect.width, height}); }

    // The corners of the rectangle in the world: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 corners[4]) const;

    // The element's rectangle transform, or nullptr.
    static RectTransform* Of(const GameObject* object);
    // ... adding one when the object has none.
    static RectTransform* Require(GameObject* object);

    // --- for the layout pass ---
    // Places the element in its parent's rectangle (in the parent's local space).
    void Place(const Rect& parentRect);
    // A layout group sets where the element goes; it wins over a move of the transform.
    void Drive(Vec2 anchor, Vec2 position, Vec2 size);
    // Sets the rectangle of an element that no parent places (a canvas).
    void SetRootRect(Vec2 size);
    const Rect& ParentRect() const { return parentRect; }
    bool LaidOut() const { return laidOut; }
    // Whether anything the layout reads of this element (its fields, its transform) changed since
    // the pass last noted it; a root's transform is not read, as the pass itself places it.
    bool ChangedSinceNoted() const;
    void NoteLaidOut();

private:
    // What the layout reads of an element, as the last pass left it: floats only, compared bitwise.
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 localPosition, localScale;
        float localRotation = 0;
        bool operator==(const Inputs&) const;
    };
    Inputs CurrentInputs() const;

    Vec2 AnchorReference(const Rect& parent) const;
    Vec2 ReadTransformMove() const;

    Rect rect{-50, -50, 100, 100};
    Rect parentRect;
    Vec2 reference;     // the anchors' point for the pivot, in the parent's space, at the last pass
    Vec2 writtenLocal;  // the local position the last pass wrote
    bool laidOut = false;
    bool driven = false;  // by a layout group, for the coming pass
    bool root = false;    // placed by SetRootRect, not in a parent's rectangle
    bool noted = false;
    Inputs seen;  // as of NoteLaidOut
};

// Tweens the anchored position (channel "anchoredPosition").
Tween DoAnchorPos(RectTransform* rect, Vec2 to, float duration);
