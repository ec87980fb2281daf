// A circle around the object's position (plus offset). It stays round under a non-uniform scale:
// the radius grows with the larger of the two axes, as the physics world sees it too.
#pragma once

#include "platform/physics/Collider.h"

class CircleCollider : public Collider {
public:
    float radius = 0.5f;  // local units, before the object's scale

    ColliderShape WorldShape() const override;
};
