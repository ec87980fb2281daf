// Level 48: the pig sleeps too soundly for a tap. Holding its head for three seconds turns the head
// to `maxHeadColor` and wakes the pig; letting go earlier cancels it and the head fades back to
// white in 0.2 s. A new press starts a new three-second change from the colour reached so far.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class GameObject;
class SpriteRenderer;

class Level48 : public Component {
public:
    static constexpr float HOLD_TIME = 3.0f;
    static constexpr float RELEASE_TIME = 0.2f;

    Handle<SpriteRenderer> pigHead;
    Handle<GameObject> pigAwake;
    Color maxHeadColor{1, 1, 1, 1};

    // The press on the head begins.
    void Holding();
    // The press ends, wherever the pointer is.
    void Released();
};
