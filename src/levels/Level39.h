// Level 39: the bag reaches tom (OnComplete, bound to the drop of the bag on him). 0.2 s later he is
// shown holding it and the girl walking: both plain pictures are switched off, their walking pictures
// on, the loose bag goes, and the two walk 10 units to the left over 5 s, linearly. The level is
// solved at the same moment, right after that scene starts.
#pragma once

#include "platform/core/Component.h"

class Level39 : public Component {
public:
    static constexpr float DELAY_SECONDS = 0.2f;
    static constexpr float WALK_DISTANCE = -10;
    static constexpr float WALK_SECONDS = 5;

    // --- set in the level ---
    Handle<GameObject> bag;
    Handle<GameObject> tom;         // with a sprite renderer: the boy standing
    Handle<GameObject> tomHoldBag;  // the boy carrying the bag, hidden at first
    Handle<GameObject> girl;        // with a sprite renderer: the girl standing
    Handle<GameObject> girlMoving;  // the girl walking along, hidden at first

    void OnComplete();

private:
    void WalkOff();
};
