/*
 * Answers bounds and point queries for colliders of differing shapes. Each query asks the
 * subclass's WorldShape for the outline in world space, which the box and the circle build through
 * ToWorld, and then picks the geometry test by the shape's kind. No outline is kept here between
 * calls.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/Geometry.h"
#include "platform/render/Camera.h"

namespace {

// An edge has no area; a tap this close to it (reference pixels) is on it.
constexpr float EDGE_TOLERANCE_PIXELS = 8;
constexpr float UNITS_PER_PIXEL_WITHOUT_CAMERA = 0.01f;  // 100 pixels per unit

// Without a main camera this gives 8 * 0.01 = 0.08 world units.
float EdgeTolerance() {
    const Camera* camera = Camera::Main();
    float unitsPerPixel = camera ? camera->UnitsPerPixel() : UNITS_PER_PIXEL_WITHOUT_CAMERA;
    return EDGE_TOLERANCE_PIXELS * unitsPerPixel;
}

}  // namespace

std::vector<Vec2> Collider::ToWorld(const std::vector<Vec2>& local) const {
    std::vector<Vec2> world;
    world.reserve(local.size());
    // The offset is added before the transform, in local space, so it turns and scales with the
    // object.
    for (Vec2 p : local) world.push_back(Object()->TransformPoint(Vec3(p + offset)).XY());
    return world;
}

Rect Collider::Bounds() const {
    ColliderShape shape = WorldShape();
    if (shape.kind == ColliderShape::Kind::Circle)
        return {shape.center.x - shape.radius, shape.center.y - shape.radius, 2 * shape.radius,
                2 * shape.radius};
    // The extra polygons must be merged in, or the rectangle could leave out areas that
    // OverlapPoint accepts.
    std::vector<Vec2> all = shape.points;
    for (const auto& polygon : shape.morePolygons) all.insert(all.end(), polygon.begin(), polygon.end());
    return Geometry::Bounds(all);
}

bool Collider::OverlapPoint(Vec2 world) const {
    ColliderShape shape = WorldShape();
    switch (shape.kind) {
        case ColliderShape::Kind::Circle:
            return Geometry::PointInCircle(shape.center, shape.radius, world);
        case ColliderShape::Kind::Chain:
            return Geometry::DistanceToChain(shape.points, world) <= EdgeTolerance();
        case ColliderShape::Kind::Polygon:
            // Being inside one polygon is enough, so a point where two of them overlap still
            // counts as a hit.
            if (Geometry::PointInPolygon(shape.points, world)) return true;
            return std::any_of(
                shape.morePolygons.begin(), shape.morePolygons.end(),
                [world](const auto& polygon) { return Geometry::PointInPolygon(polygon, world); });
    }
    return false;
}

DECLARE_COMPONENT(Collider) {
    t.Base<Component>();
    t.Field("offset", &Collider::offset);
    t.Field("isTrigger", &Collider::isTrigger);
}
