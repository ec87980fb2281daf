/*
 * Turns the local points into a world-space chain through ToWorld, which applies the offset, and
 * registers the component's fields.
 */
#include "platform/physics/EdgeCollider.h"

#include "platform/core/Registry.h"

ColliderShape EdgeCollider::WorldShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Chain;
    shape.points = ToWorld(points);
    return shape;
}

DECLARE_COMPONENT(EdgeCollider) {
    t.Base<Collider>();
    t.Field("points", &EdgeCollider::points);
    t.Property("pointCount", &EdgeCollider::PointCount);
}
