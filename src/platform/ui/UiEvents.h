// The interface's pointer events, per finger (and the mouse), delivered in the input phase.
//
// A press raycasts the interface topmost first (see UiTree: canvas layers, then hierarchy order,
// later on top) for a graphic that is a raycast target in a chain of groups that block raycasts.
// The object it goes to is the first from that graphic upwards, within its canvas, with an active
// component that ReceivesInterfacePointer(); every such component of that object gets the hooks:
//   OnPointerDown       when the pointer goes down
//   OnBeginDrag         once it has moved DRAG_THRESHOLD reference pixels from where it went down,
//                       to the first object upwards with a receiver that takes drags (anything
//                       but a button, toggle or input field: a scroll view, a dragged element);
//                       at its first movement when a receiver there DragsFromFirstPixel();
//                       a drag that began cancels the click
//   OnDrag              every frame it moves while dragging (also the frame the drag began)
//   OnPointerUp         when it goes up, to the object that got the press
//   OnPointerClick      ... when no drag began and it went up over the same object
//   OnEndDrag           ... when a drag began
// in that order within a frame. Controls that are not interactable get none of them but the up,
// yet still catch the press: nothing behind them gets it. The wheel scrolls the scroll view under
// the mouse. A pointer that goes down on no receiver gets nothing.
#pragma once

#include "platform/core/Math.h"

class GameObject;

// What a press at a screen point would reach: the topmost graphic hit and the object its press goes to.
struct UiHit {
    GameObject* graphic = nullptr;
    GameObject* receiver = nullptr;
};

namespace UiEvents {

constexpr float DRAG_THRESHOLD = 10;  // reference pixels

// This frame's events; the input phase calls it (after the input layer's).
void ProcessFrame();
// Forgets every pointer (a new scene, a reinstall).
void Reset();

// The topmost interface hit under a screen point, from the current rectangles.
UiHit Hit(Vec2 screen);
// Whether a raycast target of the interface lies under a screen point, so that colliders behind it
// get nothing.
bool BlocksAt(Vec2 screen);

}  // namespace UiEvents

// What a press at a screen point (reference pixels) would reach, after a layout pass: for the
// automation driver's pick.
UiHit UiRaycast(Vec2 screen);
