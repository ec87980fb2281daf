/*
 * Builds the box's world outline from its four local corners, centred on the offset, using the
 * base class's ToWorld.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Registry.h"

ColliderShape BoxCollider::WorldShape() const {
    Vec2 h = size / 2;
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.points = ToWorld({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    return shape;
}

DECLARE_COMPONENT(BoxCollider) {
    t.Base<Collider>();
    t.Field("size", &BoxCollider::size);
}
