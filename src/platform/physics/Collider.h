// The base of the game's own 2D collision shapes. A collider follows its object's world transform
// (position, rotation, scale); picking tests the pointer against it exactly, and a rigid body of
// the object (or of a parent) mirrors it into the physics world. A collider on an object without a
// body takes part as a static wall.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A collider's outline in world units: a circle, a closed polygon, or an open chain of points.
struct ColliderShape {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon vertices or chain points
    Vec2 center;               // circles
    float radius = 0;
    // A polygon collider may have several outlines; each further one is a polygon of its own.
    std::vector<std::vector<Vec2>> morePolygons;
};

class Collider : public Component {
public:
    Vec2 offset;             // local units, before the object's scale
    bool isTrigger = false;  // picked and overlapped, but never pushes bodies nor stops rays

    // The smallest world rectangle around the shape.
    Rect Bounds() const;
    // Whether a world point lies on the shape (its boundary counts).
    bool OverlapPoint(Vec2 world) const;
    // The outline in world units, through the object's transform.
    virtual ColliderShape WorldShape() const = 0;

protected:
    // Local points (offset applied here) through the object's world transform.
    std::vector<Vec2> ToWorld(const std::vector<Vec2>& local) const;
};
