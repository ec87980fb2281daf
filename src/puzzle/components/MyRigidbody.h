// Pushes the object's physics body left or right while a level's direction control is held, and
// keeps it within a top speed on each axis so a held button never sends it flying. Pushes apply
// only while puzzle input is accepted (PuzzleHost::Interactable).
#pragma once

#include "platform/core/Component.h"

class MyRigidbody : public Component {
public:
    float maxVelocityX = 2;
    float maxVelocityY = 2;

    void AddForceLeft(float force);
    void AddForceRight(float force);

private:
    void Push(float forceX);
};
