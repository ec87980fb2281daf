// An axis-aligned box in its object's local space (so it turns and stretches with the object).
#pragma once

#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};  // local units, before the object's scale

    ColliderShape WorldShape() const override;
};
