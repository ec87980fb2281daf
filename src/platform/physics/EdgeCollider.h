// An open chain of line segments (a floor, a slope, an outline that is not closed). It has no
// area: a point within a few reference pixels of the chain is on it, so a thin line can be tapped.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

class EdgeCollider : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};  // local units, in order along the chain

    ColliderShape WorldShape() const override;
    int PointCount() const { return static_cast<int>(points.size()); }
};
