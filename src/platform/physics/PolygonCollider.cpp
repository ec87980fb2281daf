/*
 * Keeps a collider's outlines in two places, path 0 in `points` and the rest in `morePaths`, so an
 * index from 1 up is shifted down by one to reach its vector entry. Creation and SetPath report an
 * outline that is not a simple polygon but leave it stored. WorldShape converts the outlines to
 * world space with the same split and filters nothing.
 */
#include "platform/physics/PolygonCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Geometry.h"

void PolygonCollider::SetPathCount(int count) {
    if (count < 1 || count > MAX_PATHS)
        Log::Error("PolygonCollider on ", Object() ? Object()->Path() : "?", ": ", count,
                   " paths asked; it keeps 1 to ", MAX_PATHS);
    // Path 0 is outside the vector, hence the minus one: a count of 3 leaves two entries, 0 is
    // clamped to 1 and empties the vector, 100 is clamped to 64 and leaves 63. Paths added by
    // growing start empty.
    morePaths.resize(static_cast<size_t>(std::clamp(count, 1, MAX_PATHS) - 1));
}

std::vector<Vec2> PolygonCollider::GetPath(int index) const {
    if (index == 0) return points;
    if (index < 0 || index >= PathCount()) return {};
    return morePaths[static_cast<size_t>(index - 1)];
}

void PolygonCollider::SetPath(int index, std::vector<Vec2> path) {
    // An index equal to the count appends, so paths never have gaps; with 64 paths, 63 still
    // replaces the last but 64 is refused.
    if (index < 0 || index > PathCount() || (index == PathCount() && PathCount() >= MAX_PATHS)) {
        Log::Warn("PolygonCollider on ", Object() ? Object()->Path() : "?", ": no path ", index, " (it has ",
                  PathCount(), ")");
        return;
    }
    if (index == 0)
        points = std::move(path);
    else if (index == PathCount())
        morePaths.push_back(std::move(path));
    else
        morePaths[static_cast<size_t>(index - 1)] = std::move(path);
    // Must follow the store, as the check reads the path back through GetPath.
    ReportIfInvalid(index);
}

void PolygonCollider::ReportIfInvalid(int index) const {
    if (Geometry::IsSimplePolygon(GetPath(index))) return;
    Log::Warn("PolygonCollider on ", Object() ? Object()->Path() : "?", ": path ", index,
              " is not a simple polygon (", GetPath(index).size(), " points); physics leaves it out");
}

void PolygonCollider::OnCreated() {
    for (int i = 0; i < PathCount(); ++i) ReportIfInvalid(i);
}

ColliderShape PolygonCollider::WorldShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.points = ToWorld(points);
    for (const auto& path : morePaths) shape.morePolygons.push_back(ToWorld(path));
    return shape;
}

DECLARE_COMPONENT(PolygonCollider) {
    t.Base<Collider>();
    t.Field("points", &PolygonCollider::points).Within(0, Geometry::MAX_POLYGON_POINTS);
    t.Field("morePaths", &PolygonCollider::morePaths).Within(0, PolygonCollider::MAX_PATHS - 1);
    t.Property("pathCount", &PolygonCollider::PathCount, &PolygonCollider::SetPathCount)
        .Within(1, PolygonCollider::MAX_PATHS);
    t.Method("GetPath", &PolygonCollider::GetPath);
    t.Method("SetPath", &PolygonCollider::SetPath);
    t.Method("SetPathCount", &PolygonCollider::SetPathCount);
}
