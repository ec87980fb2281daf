// Point tests, simplicity and convex decomposition of collider shapes.
#include "platform/physics/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Polygon = std::vector<Vec2>;

// Takes its argument by value, so the shared constants below stay as they are. Reversing the order
// turns a counter-clockwise outline clockwise and flips the sign of its area.
Polygon Reversed(Polygon p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// The three fixed outlines run counter-clockwise with y pointing up, which gives them positive
// signed areas: 1, 3 and 7.
const Polygon SQUARE = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// The one reflex corner is (1, 1); the notch above and to the right of it is inside the bounds but
// outside the shape.
const Polygon L_SHAPE = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// A 3 by 3 square less a gap 1 wide and 2 high, hence the area of 7. The gap's floor is at y = 1,
// level with points that the tests probe from the side.
const Polygon U_SHAPE = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// Even vertices lie on the outer radius and odd ones on the inner, pi / points apart. Star(5, 1,
// 0.4f) has ten vertices 36 degrees apart: star[0] is the tip at (1, 0) and star[1] a notch. The
// loop stops short of the full turn because a repeated closing point would make the outline not
// simple.
Polygon Star(int points, float outer, float inner) {
    Polygon p;
    for (int i = 0; i < 2 * points; ++i) {
        float angle = float(i) * 3.14159265f / float(points);
        float r = i % 2 == 0 ? outer : inner;
        p.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return p;
}

Polygon RegularPolygon(int sides, float radius) {
    Polygon p;
    for (int i = 0; i < sides; ++i) {
        float angle = float(i) * 2 * 3.14159265f / float(sides);
        p.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return p;
}

// A base bar with `teeth` upright teeth, one unit wide and one apart.
Polygon Comb(int teeth) {
    // Teeth and the gaps between them alternate, so 12 teeth have 11 gaps and the bar is 23 wide.
    float width = float(2 * teeth - 1);
    Polygon p = {{0, 0}, {width, 0}};
    // Teeth are added from right to left, because the outline has just gone along the bottom to
    // the right and must come back counter-clockwise.
    for (int i = teeth - 1; i >= 0; --i) {
        float x0 = float(2 * i), x1 = x0 + 1;
        p.push_back({x1, 4});
        p.push_back({x0, 4});
        // The leftmost tooth has no gap on its left; its left side is the closing edge from (0, 4)
        // down to (0, 0).
        if (i > 0) {
            p.push_back({x0, 1});
            p.push_back({x0 - 1, 1});
        }
    }
    return p;
}

// A strip wound one and a half times around the origin: reflex vertices all along its inner side.
Polygon Spiral() {
    Polygon outer, inner;
    for (int i = 0; i <= 40; ++i) {
        // 41 samples from 0 to 3 pi, 13.5 degrees apart. The radius grows by about 2.2 per full
        // turn while the strip is 0.3 wide, so the windings stay clear of one another.
        float angle = float(i) * 3 * 3.14159265f / 40;
        float r = 1 + 0.35f * angle;
        outer.push_back({r * std::cos(angle), r * std::sin(angle)});
        inner.push_back({(r - 0.3f) * std::cos(angle), (r - 0.3f) * std::sin(angle)});
    }
    // The inner side is appended backwards, so the outline runs out along one side and returns
    // along the other. In forward order the two joining edges would cut across the strip.
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return outer;
}

// An L whose edges carry extra points: exactly on axis-aligned edges, and on a slanted edge where
// float rounding leaves them a hair off the line.
Polygon WithCollinearPoints() {
    Polygon p = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}};
    // t runs from 0.1 to 0.9; both ends of the slanted edge are added outside this loop, since
    // doubled points would make the outline not simple.
    for (int i = 1; i < 10; ++i) {
        float t = float(i) / 10;
        p.push_back({1 - t * 1, 1 + t * 0.7f});  // slanted edge from (1, 1) to (0, 1.7)
    }
    p.push_back({0, 1.7f});
    return p;
}

// Star-shaped polygons with random radii: always simple, mostly concave.
Polygon RandomStar(uint32_t seed, int vertices) {
    // A generator of its own, with unsigned arithmetic that wraps, gives the same sequence for a
    // seed wherever the test runs, so a failing seed can be replayed.
    uint32_t state = seed * 2654435761u + 1;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return float(state >> 8) / float(1u << 24);
    };
    Polygon p;
    for (int i = 0; i < vertices; ++i) {
        // A vertex moves by less than 0.8 of its own angular slot, so the angles keep increasing
        // and at least a fifth of a slot separates neighbours. That is what keeps the outline from
        // crossing itself, whatever the radii are.
        float angle = (float(i) + 0.8f * next()) * 2 * 3.14159265f / float(vertices);
        float r = 0.2f + 2 * next();
        p.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return p;
}

// Twice the signed area of the triangle o, a, b: positive for a left turn at a, zero when the
// three are in line. For (0, 0), (1, 0), (1, 1) it is 1. Widening to double before subtracting
// keeps float rounding from deciding the sign of a nearly flat corner.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Starts from the closing edge, which the loop over consecutive pairs does not reach. The outline
// must not be empty, as back() and front() are read at once.
float DistanceToOutline(const Polygon& poly, Vec2 p) {
    float best = Geometry::DistanceToSegment(p, poly.back(), poly.front());
    for (size_t i = 0; i + 1 < poly.size(); ++i)
        best = std::min(best, Geometry::DistanceToSegment(p, poly[i], poly[i + 1]));
    return best;
}

// The decomposition's contract, checked on its output rather than on how it got there.
void ExpectValidDecomposition(const Polygon& poly, int maxVertices) {
    auto pieces = Geometry::DecomposeConvex(poly, maxVertices);
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // case.
    ASSERT_FALSE(pieces.empty());

    double pieceArea = 0;
    for (const Polygon& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), size_t(maxVertices));
        // The neighbours wrap around, so the first and last corners are checked too. Greater than
        // zero rules out clockwise pieces and also flat vertices, which would use up the vertex
        // limit for nothing.
        for (size_t i = 0, n = piece.size(); i < n; ++i)
            ASSERT_GT(Cross(piece[(i + n - 1) % n], piece[i], piece[(i + 1) % n]), 0)
                << "piece not strictly convex counter-clockwise at vertex " << i;
        pieceArea += Geometry::SignedArea(piece);
    }
    // The input may be clockwise and so have a negative area, while the pieces have just been
    // shown to be counter-clockwise. The tolerance scales with the shape: 0.0003 for the L of area
    // 3.
    double area = std::abs(Geometry::SignedArea(poly));
    EXPECT_NEAR(pieceArea, area, area * 1e-4) << "pieces overlap or leave holes";

    // Every sample away from the cut lines is covered exactly once, and only inside the polygon.
    Rect box = Geometry::Bounds(poly);
    // One thousandth of the longer side, 0.002 for the L. It widens the sampled box and also sets
    // how close to an edge a sample is left out.
    float margin = std::max(box.width, box.height) * 1e-3f;
    const int STEPS = 40;
    for (int ix = 0; ix <= STEPS; ++ix)
        for (int iy = 0; iy <= STEPS; ++iy) {
            // The uneven fractions keep samples off the round coordinates of the fixtures. For the
            // L, x goes from about 0.017 to 2.02, so the last column lies past the right edge and
            // tests the outside as well.
            Vec2 p{box.x - margin + (box.width + 2 * margin) * (float(ix) + 0.37f) / STEPS,
                   box.y - margin + (box.height + 2 * margin) * (float(iy) + 0.61f) / STEPS};
            bool nearEdge = DistanceToOutline(poly, p) < margin;
            int covering = 0;
            for (const Polygon& piece : pieces) {
                // Points on an edge count as inside, so a sample on a cut shared by two pieces
                // would be counted twice; samples near a piece's outline are therefore skipped.
                nearEdge = nearEdge || DistanceToOutline(piece, p) < margin;
                covering += Geometry::PointInPolygon(piece, p) ? 1 : 0;
            }
            if (nearEdge) continue;
            // Equal areas could still hide an overlap that makes up for a hole. Here an overlap
            // shows as 2, a hole as 0 where 1 is expected, and a piece sticking out as 1 where 0
            // is expected.
            ASSERT_EQ(covering, Geometry::PointInPolygon(poly, p) ? 1 : 0)
                << "at (" << p.x << ", " << p.y << ")";
        }
}

}  // namespace

TEST(GeometryPoints, PolygonTableInBothWindings) {
    const Polygon star = Star(5, 1, 0.4f);
    Vec2 edgeMid = (star[1] + star[2]) / 2;  // on a slanted edge, up to rounding
    // The star is centred on the origin, so moving away from it leaves the shape. The edge is
    // slanted to that direction, which puts the point only about 0.0005 off it: more than
    // rounding, yet close enough to catch a generous edge tolerance.
    Vec2 outward = edgeMid.Normalized() * 1e-3f;
    struct Case {
        const char* name;
        // A reference, so the outlines must outlive the table; they are constants of the file or
        // the local star.
        const Polygon& poly;
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {"L foot", L_SHAPE, {1.5f, 0.5f}, true},
        {"L leg", L_SHAPE, {0.5f, 1.5f}, true},
        {"L notch, inside the bounds", L_SHAPE, {1.5f, 1.5f}, false},
        {"L reflex corner", L_SHAPE, {1, 1}, true},
        {"L inner edge", L_SHAPE, {1.5f, 1}, true},
        {"L outer vertex", L_SHAPE, {0, 0}, true},
        {"L just outside the right edge", L_SHAPE, {2.001f, 0.5f}, false},
        {"U gap", U_SHAPE, {1.5f, 2}, false},
        {"U gap on the top line", U_SHAPE, {1.5f, 3}, false},
        {"U left arm, ray along the gap floor", U_SHAPE, {0.5f, 1}, true},
        {"U left of the shape, ray along the gap floor", U_SHAPE, {-0.5f, 1}, false},
        {"U left of the shape, ray along the top edges", U_SHAPE, {-0.5f, 3}, false},
        {"U right arm", U_SHAPE, {2.5f, 2.5f}, true},
        {"star centre", star, {0, 0}, true},
        {"star between two points", star, star[1] * 0.9f, true},
        {"star outside between two points", star, star[1] * 1.5f, false},
        {"star tip", star, star[0], true},
        {"star slanted edge midpoint", star, edgeMid, true},
        {"star just off a slanted edge", star, edgeMid + outward, false},
        {"square far away", SQUARE, {5, 5}, false},
    };
    // The same answer is required for both windings, so the point test may not depend on the order
    // of the vertices.
    for (const Case& c : cases) {
        EXPECT_EQ(Geometry::PointInPolygon(c.poly, c.p), c.inside) << c.name << ", counter-clockwise";
        EXPECT_EQ(Geometry::PointInPolygon(Reversed(c.poly), c.p), c.inside) << c.name << ", clockwise";
    }
    EXPECT_FALSE(Geometry::PointInPolygon({{0, 0}, {1, 1}}, {0.5f, 0.5f})) << "two points enclose nothing";
}

TEST(GeometryPoints, CircleAndBoxIncludeTheirEdge) {
    EXPECT_TRUE(Geometry::PointInCircle({1, 1}, 2, {3, 1}));
    // 1.4 along both axes is about 1.98 from the centre, inside the radius of 2; the 1.5 on the
    // next line gives about 2.12.
    EXPECT_TRUE(Geometry::PointInCircle({1, 1}, 2, {2.4f, 2.4f}));
    EXPECT_FALSE(Geometry::PointInCircle({1, 1}, 2, {2.5f, 2.5f}));
    // The second argument is the full size around the centre: x from -1 to 3 and y from 0 to 2.
    // This point and the next are opposite corners.
    EXPECT_TRUE(Geometry::PointInBox({1, 1}, {4, 2}, {3, 2}));
    EXPECT_TRUE(Geometry::PointInBox({1, 1}, {4, 2}, {-1, 0}));
    EXPECT_FALSE(Geometry::PointInBox({1, 1}, {4, 2}, {3.01f, 1}));
    EXPECT_FALSE(Geometry::PointInBox({1, 1}, {4, 2}, {1, 2.01f}));
}

TEST(GeometryMeasures, DistancesAndBounds) {
    EXPECT_FLOAT_EQ(Geometry::DistanceToSegment({1, 2}, {0, 0}, {2, 0}), 2);
    EXPECT_FLOAT_EQ(Geometry::DistanceToSegment({5, 4}, {0, 0}, {2, 0}), 5)
        << "past the end: to the end point";
    EXPECT_FLOAT_EQ(Geometry::DistanceToSegment({3, 4}, {0, 0}, {0, 0}), 5) << "degenerate segment";

    const Polygon chain = {{0, 0}, {2, 0}, {2, 2}};
    EXPECT_FLOAT_EQ(Geometry::DistanceToChain(chain, {1, 0.5f}), 0.5f);
    // Both ends of the chain's edges nearest to this point are 2 away; a closing edge from (2, 2)
    // to (0, 0) would bring it down to about 1.41.
    EXPECT_FLOAT_EQ(Geometry::DistanceToChain(chain, {0, 2}), 2) << "the chain is open: no closing edge";
    EXPECT_FLOAT_EQ(Geometry::DistanceToChain({{1, 1}}, {4, 5}), 5);
    // With no points there is no nearest one, and infinity loses any comparison for the smallest
    // distance.
    EXPECT_TRUE(std::isinf(Geometry::DistanceToChain({}, {0, 0})));

    EXPECT_EQ(Geometry::Bounds(U_SHAPE), (Rect{0, 0, 3, 3}));
    // The rectangle holds the lowest corner and then the size: x from -1 to 3 is 4 wide, y from -4
    // to 2 is 6 high.
    EXPECT_EQ(Geometry::Bounds({{-1, 2}, {3, -4}, {0, 0}}), (Rect{-1, -4, 4, 6}));
    EXPECT_EQ(Geometry::Bounds({}), Rect{});
}

TEST(GeometryMeasures, SignedAreaFollowsWinding) {
    EXPECT_FLOAT_EQ(Geometry::SignedArea(L_SHAPE), 3);
    EXPECT_FLOAT_EQ(Geometry::SignedArea(Reversed(L_SHAPE)), -3);
    EXPECT_FLOAT_EQ(Geometry::SignedArea(U_SHAPE), 7);
    EXPECT_FLOAT_EQ(Geometry::SignedArea({{0, 0}, {1, 0}}), 0);
}

TEST(GeometryMeasures, TransformScalesRotatesThenMoves) {
    // (1, 0) scales to (2, 0), turns to (0, 2) and moves to (10, 22). Turning before scaling would
    // end at (10, 23), so the unequal scale pins the order.
    auto out = Geometry::TransformPoints({{1, 0}, {0, 2}}, {2, 3}, 90, {10, 20});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[0].x, 10, 1e-5);
    EXPECT_NEAR(out[0].y, 22, 1e-5);
    EXPECT_NEAR(out[1].x, 4, 1e-5);
    EXPECT_NEAR(out[1].y, 20, 1e-5);
    auto mirrored = Geometry::TransformPoints(L_SHAPE, {-1, 1}, 0, {0, 0});
    EXPECT_FLOAT_EQ(Geometry::SignedArea(mirrored), -3) << "a mirror reverses the winding";
}

TEST(GeometrySimplicity, AcceptsOutlinesAndRejectsTangles) {
    struct Case {
        const char* name;
        Polygon poly;
        bool simple;
    };
    // Points in line are accepted while the outline goes straight on, but not when it turns back
    // on itself. The rejected shapes cover crossings, mere contact, repeated points and outlines
    // without area.
    const Case cases[] = {
        {"square", SQUARE, true},
        {"clockwise U", Reversed(U_SHAPE), true},
        {"star", Star(5, 1, 0.4f), true},
        {"collinear points", WithCollinearPoints(), true},
        {"spiral", Spiral(), true},
        {"comb", Comb(12), true},
        {"bow-tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"repeated point", {{0, 0}, {1, 0}, {1, 0}, {1, 1}}, false},
        {"closing point repeated", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, false},
        {"all on one line", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"edge folds back on its neighbour", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}, false},
        {"edge folds back past its start", {{0, 0}, {2, 0}, {-1, 0}, {1, 1}}, false},
        {"touches itself at a vertex", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, false},
        {"vertex touching an edge", {{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}, false},
        {"loop through itself", {{0, 0}, {3, 0}, {3, 3}, {1, 3}, {1, -1}, {0, -1}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Geometry::IsSimplePolygon(c.poly), c.simple) << c.name;
}

TEST(GeometryDecompose, PiecesAreConvexAndTileTheShape) {
    struct Case {
        std::string name;
        Polygon poly;
    };
    const Case cases[] = {
        {"square", SQUARE},
        {"L", L_SHAPE},
        {"U", U_SHAPE},
        {"comb", Comb(16)},
        {"20-gon", RegularPolygon(20, 3)},
        {"spiral", Spiral()},
        {"collinear points", WithCollinearPoints()},
        {"star", Star(32, 2, 0.5f)},
    };
    for (const Case& c : cases) {
        // Checked first, so that a badly built fixture is reported as such and not as a failed
        // decomposition.
        ASSERT_TRUE(Geometry::IsSimplePolygon(c.poly)) << c.name << " fixture";
        // 3 forces triangles, while 4 and 8 leave room for larger pieces and test that the limit
        // still holds.
        for (int maxVertices : {3, 4, 8}) {
            SCOPED_TRACE(c.name + ", max " + std::to_string(maxVertices));
            ExpectValidDecomposition(c.poly, maxVertices);
            ExpectValidDecomposition(Reversed(c.poly), maxVertices);
        }
    }
}

TEST(GeometryDecompose, RandomConcaveOutlines) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Sizes run from 6 vertices (seed 30) to 35 (seed 29).
        Polygon poly = RandomStar(seed, 6 + int(seed % 30));
        ASSERT_TRUE(Geometry::IsSimplePolygon(poly)) << "seed " << seed;
        for (int maxVertices : {3, 8}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", max " + std::to_string(maxVertices));
            ExpectValidDecomposition(poly, maxVertices);
        }
    }
}

TEST(GeometryDecompose, FewPiecesForSimpleShapes) {
    auto square = Geometry::DecomposeConvex(Reversed(SQUARE));
    ASSERT_EQ(square.size(), 1u);
    EXPECT_EQ(square[0].size(), 4u);
    EXPECT_GT(Geometry::SignedArea(square[0]), 0) << "clockwise input comes out counter-clockwise";

    EXPECT_EQ(Geometry::DecomposeConvex(RegularPolygon(20, 3), 20).size(), 1u);
    // Eighteen triangles' worth of polygon need at least three pieces of eight vertices.
    EXPECT_GE(Geometry::DecomposeConvex(RegularPolygon(20, 3), 8).size(), 3u);

    EXPECT_EQ(Geometry::DecomposeConvex(L_SHAPE).size(), 2u) << "an L is two quads, the fewest possible";
    EXPECT_EQ(Geometry::DecomposeConvex(WithCollinearPoints()).size(), 2u)
        << "points a hair off a straight edge must not cut it into slivers";

    // Flat vertices spend no budget: a square with a point on every side is still one quad.
    auto flat =
        Geometry::DecomposeConvex({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}, 4);
    // Eight points go in with a limit of four, and one piece comes out with just the corners.
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].size(), 4u);
}

TEST(GeometryDecompose, RejectsWhatItCannotCut) {
    EXPECT_TRUE(Geometry::DecomposeConvex({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).empty()) << "bow-tie";
    EXPECT_TRUE(Geometry::DecomposeConvex({{0, 0}, {1, 0}}).empty()) << "two points";
    EXPECT_TRUE(Geometry::DecomposeConvex({}).empty());
    // The outline itself is fine here; the limit is what makes the result empty.
    EXPECT_TRUE(Geometry::DecomposeConvex(SQUARE, 2).empty()) << "no piece fits two vertices";
}
