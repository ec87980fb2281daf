/*
 * Gets the circle's centre from the base class's ToWorld and scales the radius separately.
 */
#include "platform/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

ColliderShape CircleCollider::WorldShape() const {
    Vec3 scale = Object()->LossyScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = ToWorld({{0, 0}}).front();
    // A mirrored object has a negative scale, hence the absolute values: radius 0.5 under scale
    // (-2, 1) gives 1.
    shape.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

DECLARE_COMPONENT(CircleCollider) {
    t.Base<Collider>();
    t.Field("radius", &CircleCollider::radius);
}
