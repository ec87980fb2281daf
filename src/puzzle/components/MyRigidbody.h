// Pushes the object's physics body left or right while a level's direction control is held, and
// keeps it within a top speed on each axis so a held button never sends it flying.
#pragma once

#include <functional>

#include "platform/core/Component.h"

class MyRigidbody : public Component {
public:
    float maxVelocityX = 2;
    float maxVelocityY = 2;

    // Whether puzzle input is accepted: the puzzle controller registers its gate here. Without a
    // gate the pushes always apply.
    using Gate = std::function<bool()>;
    static void SetInteractableGate(Gate gate);

    void AddForceLeft(float force);
    void AddForceRight(float force);

private:
    static Gate& InteractableGate();
    void Push(float forceX);
};
