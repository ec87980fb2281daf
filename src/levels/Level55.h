// Level 55: the dog without a tail. Scribbling on it long enough (1.7 s of dragging in all,
// however many strokes it takes) draws the tail on: the sad face goes, the happy one shows with
// the tail, and the level is solved.
#pragma once

#include "platform/core/Component.h"

class Level55 : public Component {
public:
    static constexpr float DRAG_SECONDS = 1.7f;

    // --- set in the level ---
    Handle<GameObject> tail;
    Handle<GameObject> sad;
    Handle<GameObject> happy;

    // --- run-time state ---
    float dragTime = 0;

    // Bound to the drag relay: once per frame while the dog is dragged over.
    void Dragging();
};
