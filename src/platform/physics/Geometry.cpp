#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "platform/core/Log.h"

namespace {

// A point this close to an edge, relative to the edge's length, is on it: float rounding of a
// point computed on a slanted edge must not decide whether a tap hits the shape.
constexpr double BOUNDARY_TOLERANCE = 1e-6;
// A vertex this close to the line through its neighbours, relative to the polygon's extent, is flat.
// Keeping it would spend the vertex budget and cut needle-thin pieces along an edge that is straight.
constexpr double FLAT_TOLERANCE = 1e-6;
// Pieces with less than this share of the polygon's area are rounding noise, not shape.
constexpr double SLIVER_AREA_FRACTION = 1e-7;
// How far (radians) a merged corner must still turn in the first merge pass.
constexpr double ROOMY_TURN = 0.2;

using Polygon = std::vector<Vec2>;
using Loop = std::vector<int>;  // a piece as indices into the cleaned polygon, counter-clockwise

// Twice the signed area of (a, b, c): positive when c is left of a->b. The float differences and
// their products fit a double, so the sign is exact for coordinates of similar magnitude.
double Orient(Vec2 a, Vec2 b, Vec2 c) {
    double abx = double(b.x) - a.x, aby = double(b.y) - a.y;
    double acx = double(c.x) - a.x, acy = double(c.y) - a.y;
    return abx * acy - aby * acx;
}

double DoubleArea(const Polygon& poly) {
    double sum = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum;
}

// Whether p, already known to be collinear with a and b, lies within the segment's extent.
bool WithinExtent(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments: touching at an end point counts.
bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    double d1 = Orient(c, d, a), d2 = Orient(c, d, b);
    double d3 = Orient(a, b, c), d4 = Orient(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && WithinExtent(c, d, a)) || (d2 == 0 && WithinExtent(c, d, b)) ||
           (d3 == 0 && WithinExtent(a, b, c)) || (d4 == 0 && WithinExtent(a, b, d));
}

bool OnEdge(Vec2 a, Vec2 b, Vec2 p) {
    double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
    double px = double(p.x) - a.x, py = double(p.y) - a.y;
    double lengthSq = ex * ex + ey * ey;
    if (lengthSq == 0) return px == 0 && py == 0;
    double t = (px * ex + py * ey) / lengthSq;
    double slack = BOUNDARY_TOLERANCE;
    if (t < -slack || t > 1 + slack) return false;
    double cross = ex * py - ey * px;  // distance times length
    return std::abs(cross) <= BOUNDARY_TOLERANCE * lengthSq;
}

// Closed triangle (a, b, c) given counter-clockwise.
bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0;
}

// Drops vertices lying on the straight line between their neighbours (within `tolerance`, a
// distance), repeating until none is left, since dropping one can flatten the next.
Polygon WithoutFlatVertices(Polygon poly, double tolerance) {
    bool dropped = true;
    while (dropped && poly.size() > 3) {
        dropped = false;
        for (size_t i = 0; i < poly.size() && poly.size() > 3;) {
            size_t n = poly.size();
            Vec2 prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
            double span = Vec2::Distance(prev, next);
            bool between = Vec2::Dot(cur - prev, next - cur) > 0;
            if (between && std::abs(Orient(prev, next, cur)) <= tolerance * span) {
                poly.erase(poly.begin() + long(i));
                dropped = true;
            } else {
                ++i;
            }
        }
    }
    return poly;
}

// The polygon ready to cut: counter-clockwise and without flat vertices. The tolerant clean-up can,
// in a pathological shape, make it touch itself; then only exactly flat vertices go.
Polygon CleanForDecomposition(const Polygon& polygon) {
    Polygon ccw = polygon;
    if (DoubleArea(ccw) < 0) std::reverse(ccw.begin(), ccw.end());
    Rect box = Geometry::Bounds(ccw);
    double extent = std::max(box.width, box.height);
    Polygon cleaned = WithoutFlatVertices(ccw, FLAT_TOLERANCE * extent);
    if (Geometry::IsSimplePolygon(cleaned)) return cleaned;
    return WithoutFlatVertices(ccw, 0);
}

// Ear clipping over a doubly linked ring of the remaining vertices.
class EarClipper {
public:
    explicit EarClipper(const Polygon& pts) : pts(pts), prev(pts.size()), next(pts.size()), ear(pts.size()) {
        int n = int(pts.size());
        for (int i = 0; i < n; ++i) {
            prev[i] = (i + n - 1) % n;
            next[i] = (i + 1) % n;
        }
        remaining = n;
        RefreshAllEars();
    }

    // Triangles counter-clockwise; false when no ear could be found (rounding in a near-degenerate shape).
    bool Run(std::vector<Loop>& triangles) {
        while (remaining > 3) {
            int tip = BestEar();
            if (tip < 0) {
                RefreshAllEars();  // a clipped vertex may have unblocked ears further along the ring
                tip = BestEar();
            }
            if (tip < 0) {
                if (DropFlatVertex()) continue;
                return false;
            }
            triangles.push_back({prev[tip], tip, next[tip]});
            Unlink(tip);
        }
        if (Orient(pts[prev[start]], pts[start], pts[next[start]]) > 0)
            triangles.push_back({prev[start], start, next[start]});
        return true;
    }

private:
    bool IsEar(int v) const {
        int u = prev[v], w = next[v];
        if (Orient(pts[u], pts[v], pts[w]) <= 0) return false;
        // No other remaining vertex may lie in the closed triangle, or the cut u-w would cross or
        // touch the boundary.
        for (int x = next[w]; x != u; x = next[x])
            if (InTriangle(pts[u], pts[v], pts[w], pts[x])) return false;
        return true;
    }

    // Of the current ears, the best-shaped: round triangles leave the merge fewer needles to absorb.
    int BestEar() const {
        int best = -1;
        double bestQuality = -1;
        int v = start;
        for (int k = 0; k < remaining; ++k, v = next[v]) {
            if (!ear[v]) continue;
            Vec2 a = pts[prev[v]], b = pts[v], c = pts[next[v]];
            double perimeterSq = double((b - a).SqrLength()) + (c - b).SqrLength() + (a - c).SqrLength();
            double quality = Orient(a, b, c) / perimeterSq;
            if (quality > bestQuality) {
                bestQuality = quality;
                best = v;
            }
        }
        return best;
    }

    void RefreshAllEars() {
        int v = start;
        for (int k = 0; k < remaining; ++k, v = next[v]) ear[v] = IsEar(v);
    }

    void Unlink(int v) {
        int u = prev[v], w = next[v];
        next[u] = w;
        prev[w] = u;
        if (start == v) start = w;
        --remaining;
        ear[u] = IsEar(u);
        ear[w] = IsEar(w);
    }

    // Last resort: a vertex made exactly flat by earlier cuts adds no area and can be let go.
    bool DropFlatVertex() {
        int v = start;
        for (int k = 0; k < remaining; ++k, v = next[v]) {
            if (Orient(pts[prev[v]], pts[v], pts[next[v]]) == 0) {
                Unlink(v);
                return true;
            }
        }
        return false;
    }

    const Polygon& pts;
    std::vector<int> prev, next;
    std::vector<char> ear;
    int start = 0;
    int remaining = 0;
};

// Whether the corner at loop[i] turns left by at least `minTurn` radians (zero: convex or flat).
bool TurnsAtLeast(const Polygon& pts, const Loop& loop, size_t i, double minTurn) {
    size_t n = loop.size();
    Vec2 a = pts[loop[(i + n - 1) % n]], b = pts[loop[i]], c = pts[loop[(i + 1) % n]];
    double cross = Orient(a, b, c);
    if (minTurn <= 0) return cross >= 0;
    return cross > 0 && std::atan2(cross, double(Vec2::Dot(b - a, c - b))) >= minTurn;
}

// Corners that count against the vertex budget: flat ones are dropped from the finished piece.
int CornerCount(const Polygon& pts, const Loop& loop) {
    int corners = 0;
    for (size_t i = 0, n = loop.size(); i < n; ++i)
        if (Orient(pts[loop[(i + n - 1) % n]], pts[loop[i]], pts[loop[(i + 1) % n]]) != 0) ++corners;
    return corners;
}

size_t IndexOf(const Loop& loop, int value) {
    return size_t(std::find(loop.begin(), loop.end(), value) - loop.begin());
}

// Joins two pieces across their shared diagonal when the result stays convex and within budget.
// `p` runs a->b along the diagonal and `q` runs b->a, both counter-clockwise.
bool TryMerge(const Polygon& pts, Loop& p, const Loop& q, int a, int b, int maxVertices, double minTurn) {
    size_t pn = p.size(), qn = q.size();
    size_t pb = IndexOf(p, b), qa = IndexOf(q, a);
    Loop merged;
    merged.reserve(pn + qn - 2);
    for (size_t k = 0; k < pn; ++k) merged.push_back(p[(pb + k) % pn]);      // b ... a
    for (size_t k = 1; k + 1 < qn; ++k) merged.push_back(q[(qa + k) % qn]);  // after a ... before b
    // Only the corners at the diagonal's ends change.
    if (!TurnsAtLeast(pts, merged, 0, minTurn) || !TurnsAtLeast(pts, merged, pn - 1, minTurn)) return false;
    if (CornerCount(pts, merged) > maxVertices) return false;
    p = std::move(merged);
    return true;
}

// Whether `loop` walks from a straight to b.
bool RunsAlong(const Loop& loop, int a, int b) {
    size_t i = IndexOf(loop, a);
    return i < loop.size() && loop[(i + 1) % loop.size()] == b;
}

struct Diagonal {
    int a, b;
    int left, right;  // the two triangles sharing it
    double lengthSq;
};

std::vector<Diagonal> SharedEdges(const Polygon& pts, const std::vector<Loop>& triangles) {
    std::map<std::pair<int, int>, std::vector<int>> owners;
    for (int t = 0; t < int(triangles.size()); ++t)
        for (int k = 0; k < 3; ++k) {
            int a = triangles[t][k], b = triangles[t][(k + 1) % 3];
            owners[{std::min(a, b), std::max(a, b)}].push_back(t);
        }
    std::vector<Diagonal> diagonals;
    for (const auto& [edge, ts] : owners)
        if (ts.size() == 2)
            diagonals.push_back({edge.first, edge.second, ts[0], ts[1],
                                 double((pts[edge.first] - pts[edge.second]).SqrLength())});
    return diagonals;
}

// Hertel-Mehlhorn: remove diagonals while the two pieces beside one still form a convex piece.
// Long diagonals go first, as they split the most area. A first pass takes only merges that leave
// both corners with room to turn: a merge that flattens a corner blocks every other merge at that
// vertex (an L would come out in three pieces, not two). Pieces only grow, so within a pass a merge
// refused once stays refused.
std::vector<Loop> MergePieces(const Polygon& pts, std::vector<Loop> pieces, int maxVertices) {
    std::vector<Diagonal> diagonals = SharedEdges(pts, pieces);
    std::stable_sort(diagonals.begin(), diagonals.end(),
                     [](const Diagonal& l, const Diagonal& r) { return l.lengthSq > r.lengthSq; });
    std::vector<int> root(pieces.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](int t) {
        while (root[t] != t) t = root[t] = root[root[t]];
        return t;
    };
    for (double minTurn : {ROOMY_TURN, 0.0})
        for (const Diagonal& d : diagonals) {
            int p = find(d.left), q = find(d.right);
            if (p == q) continue;
            int a = d.a, b = d.b;
            if (!RunsAlong(pieces[p], a, b)) std::swap(a, b);  // then q runs b->a, both being CCW
            if (TryMerge(pts, pieces[p], pieces[q], a, b, maxVertices, minTurn)) {
                root[q] = p;
                pieces[q].clear();
            }
        }
    std::vector<Loop> merged;
    for (int t = 0; t < int(pieces.size()); ++t)
        if (find(t) == t) merged.push_back(std::move(pieces[t]));
    return merged;
}

Polygon ToPoints(const Polygon& pts, const Loop& loop) {
    Polygon out;
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
        int u = loop[(i + n - 1) % n], v = loop[i], w = loop[(i + 1) % n];
        if (Orient(pts[u], pts[v], pts[w]) != 0) out.push_back(pts[v]);
    }
    return out;
}

}  // namespace

namespace Geometry {

float SignedArea(const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) return 0;
    return float(DoubleArea(polygon) / 2);
}

bool IsSimplePolygon(const std::vector<Vec2>& polygon) {
    size_t n = polygon.size();
    if (n < 3 || n > MAX_POLYGON_POINTS) return false;
    for (size_t i = 0; i < n; ++i)
        if (polygon[i] == polygon[(i + 1) % n]) return false;
    // An edge folding back onto its neighbour is caught below, as it then touches the edge after
    // next; only in a triangle is that edge adjacent, and a folded triangle has no area.
    if (DoubleArea(polygon) == 0) return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // adjacent across the closing vertex
            if (SegmentsTouch(polygon[i], polygon[i + 1], polygon[j], polygon[(j + 1) % n])) return false;
        }
    return true;
}

bool PointInPolygon(const std::vector<Vec2>& polygon, Vec2 p) {
    size_t n = polygon.size();
    if (n < 3 || n > MAX_POLYGON_POINTS) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = polygon[j], b = polygon[i];
        if (OnEdge(a, b, p)) return true;
        // Half-open in y, so a ray through a vertex counts the crossing once.
        if ((a.y > p.y) != (b.y > p.y)) {
            double side = Orient(a, b, p);
            if ((side > 0) == (b.y > a.y)) inside = !inside;
        }
    }
    return inside;
}

bool PointInCircle(Vec2 center, float radius, Vec2 p) {
    double dx = double(p.x) - center.x, dy = double(p.y) - center.y;
    return dx * dx + dy * dy <= double(radius) * radius;
}

bool PointInBox(Vec2 center, Vec2 size, Vec2 p) {
    return std::abs(p.x - center.x) <= std::abs(size.x) / 2 &&
           std::abs(p.y - center.y) <= std::abs(size.y) / 2;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float lengthSq = ab.SqrLength();
    if (lengthSq == 0) return Vec2::Distance(p, a);
    float t = std::clamp(Vec2::Dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
    return Vec2::Distance(p, a + ab * t);
}

float DistanceToChain(const std::vector<Vec2>& points, Vec2 p) {
    if (points.empty()) return std::numeric_limits<float>::infinity();
    if (points.size() == 1) return Vec2::Distance(p, points[0]);
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 1 < points.size(); ++i)
        best = std::min(best, DistanceToSegment(p, points[i], points[i + 1]));
    return best;
}

Rect Bounds(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 q : points) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::vector<Vec2> TransformPoints(const std::vector<Vec2>& points, Vec2 scale, float degrees, Vec2 offset) {
    float c = std::cos(degrees * DEG2RAD), s = std::sin(degrees * DEG2RAD);
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 q : points) {
        Vec2 scaled{q.x * scale.x, q.y * scale.y};
        out.push_back(Vec2{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c} + offset);
    }
    return out;
}

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& polygon, int maxVertices) {
    if (maxVertices < 3 || !IsSimplePolygon(polygon)) return {};
    Polygon pts = CleanForDecomposition(polygon);
    if (pts.size() < 3) return {};

    std::vector<Loop> triangles;
    if (!EarClipper(pts).Run(triangles)) {
        Log::Warn("geometry: could not cut a polygon of ", pts.size(), " vertices into triangles");
        return {};
    }
    double minArea = std::abs(DoubleArea(pts)) * SLIVER_AREA_FRACTION;
    std::vector<std::vector<Vec2>> pieces;
    for (const Loop& loop : MergePieces(pts, std::move(triangles), maxVertices)) {
        Polygon piece = ToPoints(pts, loop);
        if (piece.size() >= 3 && DoubleArea(piece) > minArea) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace Geometry
