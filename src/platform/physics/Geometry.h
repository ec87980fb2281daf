// Plain 2D geometry in a collider's local coordinates: the point tests and bounds that picking uses,
// and the convex decomposition that turns any simple polygon into shapes the physics world accepts.
//
// Polygons are vertex lists without a repeated closing point, in either winding. Orientation tests
// are computed in double from the float coordinates, so their signs are exact for the coordinates
// colliders use; only "on the boundary" allows a rounding-sized tolerance, so that a point computed
// to lie on a slanted edge still counts as inside.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace Geometry {

// The most vertices one polygon may have. The simplicity test and the decomposition take time that
// grows with the square of the vertex count, so an outline of a million points would stall the
// game; the game's shapes have a few dozen.
inline constexpr size_t MAX_POLYGON_POINTS = 1024;

// Counter-clockwise positive (y up); zero for fewer than three points.
float SignedArea(const std::vector<Vec2>& polygon);

// At least three and at most MAX_POLYGON_POINTS vertices, non-zero area, no repeated consecutive points (the
// closing point included), no edge folding back on its neighbour, and no two non-adjacent edges touching.
bool IsSimplePolygon(const std::vector<Vec2>& polygon);

// Boundary points count as inside. Either winding; a polygon that is not simple is read even-odd.
bool PointInPolygon(const std::vector<Vec2>& polygon, Vec2 p);
bool PointInCircle(Vec2 center, float radius, Vec2 p);
// An axis-aligned box in local coordinates; the edges count as inside.
bool PointInBox(Vec2 center, Vec2 size, Vec2 p);

// A degenerate segment (a == b) is the point a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b);
// An open polyline; one point is that point; no points is infinitely far.
float DistanceToChain(const std::vector<Vec2>& points, Vec2 p);
// The smallest rectangle holding every point; an empty rectangle at the origin for no points.
Rect Bounds(const std::vector<Vec2>& points);

// Each point scaled, then rotated counter-clockwise by `degrees`, then moved by `offset`.
// A negative scale on one axis mirrors the shape and so reverses its winding.
std::vector<Vec2> TransformPoints(const std::vector<Vec2>& points, Vec2 scale, float degrees, Vec2 offset);

// Splits a simple polygon (convex or concave, either winding, collinear points allowed) into
// convex counter-clockwise pieces of 3..maxVertices vertices whose union is the polygon. Flat
// vertices are dropped first, and pieces thinner than rounding are left out. A polygon that is not
// simple, or a maxVertices below 3, gives an empty list: the caller reports it.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& polygon, int maxVertices = 8);

}  // namespace Geometry
