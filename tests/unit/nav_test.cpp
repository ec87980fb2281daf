// Path finding on a walkable grid built from real colliders placed in code, answered through the
// engine's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// How far a point is from a collider's outline; 0 inside it.
float DistanceToShape(const ColliderShape& shape, Vec2 p) {
    switch (shape.kind) {
        case ColliderShape::Kind::Circle:
            // Negative inside the circle, so it is cut off at 0.
            return std::max(0.0f, Vec2::Distance(p, shape.center) - shape.radius);
        case ColliderShape::Kind::Chain:
            return Geometry::DistanceToChain(shape.points, p);
        case ColliderShape::Kind::Polygon: {
            // The outline alone would give an inside point a distance above 0, so the inside is
            // settled first.
            if (Geometry::PointInPolygon(shape.points, p)) return 0;
            std::vector<Vec2> closed = shape.points;
            // The shape does not repeat its first point, and without it the edge from last to
            // first would be left out.
            closed.push_back(closed.front());
            return Geometry::DistanceToChain(closed, p);
        }
    }
    return 0;
}
float DistanceToCollider(const Collider* collider, Vec2 p) {
    return DistanceToShape(collider->WorldShape(), p);
}

// Two segments cross when each has the other's ends on opposite sides, which makes both products
// negative. For (0,0)-(2,2) and (0,2)-(2,0) the sides are 4 and -4, then -4 and 4, so both
// products are -16. A shared end point or a mere touch gives 0 and does not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    auto side = [](Vec2 p, Vec2 q, Vec2 r) { return Vec2::Cross(q - p, r - p); };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// A 10 x 6 room at 0.1 per cell, with nothing in it until a test adds walls.
class NavTest : public testing::Test {
protected:
    static constexpr float RADIUS = 0.2f;

    void SetUp() override {
        GameObject* map = engine.CreateObject("Map");
        grid = map->AddComponent<NavGrid>();
        // The origin is the corner of cell 0, 0, so cell centres lie half a cell in: 0.05, 0.15
        // and so on up to 9.95 across.
        grid->origin = {0, 0};
        grid->cellSize = 0.1f;
        grid->width = 100;
        grid->height = 60;
        grid->agentRadius = RADIUS;
        seeker = engine.CreateObject("Walker")->AddComponent<Seeker>();
        engine.RunFrame();  // the grid's first frame builds it
    }

    // Adds a wall but does not touch the grid: a test calls Rebuild() once its walls stand. Each
    // box also goes into walls, which is the list ExpectClearWalk measures against.
    Collider* Box(Vec2 center, Vec2 size, float degrees = 0, int layer = 0) {
        GameObject* o = engine.CreateObject("Wall");
        o->localPosition = Vec3(center);
        o->localRotation = degrees;
        o->layer = layer;
        BoxCollider* box = o->AddComponent<BoxCollider>();
        box->size = size;
        walls.push_back(box);
        return box;
    }
    // Four walls around a closed room, no door.
    void ClosedRoom(Vec2 min, Vec2 max, float thickness = 0.2f) {
        // min and max are the middle lines of the walls. Each wall is longer by one thickness, so
        // the corners are filled: from 6 to 9 the lower wall is 3.2 long and covers 5.9 to 9.1.
        Vec2 c = (min + max) / 2, size = max - min;
        Box({c.x, min.y}, {size.x + thickness, thickness});
        Box({c.x, max.y}, {size.x + thickness, thickness});
        Box({min.x, c.y}, {thickness, size.y + thickness});
        Box({max.x, c.y}, {thickness, size.y + thickness});
    }

    // Asks through the seeker and runs frames until the answer comes (at most a few).
    Path Ask(Vec3 from, Vec3 to) {
        std::optional<Path> answer;
        seeker->StartPath(from, to, [&](const Path& p) { answer = p; });
        for (int i = 0; i < 5 && !answer; ++i) engine.RunFrame();
        EXPECT_TRUE(answer.has_value()) << "no answer within 5 frames";
        // A missing answer is returned as an empty path, after the failure above has been
        // recorded, so callers can go on.
        return answer.value_or(Path{});
    }

    // Every point of every segment stays on walkable cells and keeps the agent radius from every
    // wall (a walkable cell keeps it with all its points).
    void ExpectClearWalk(const Path& path, float radius) {
        const auto& points = path.vectorPath;
        std::vector<ColliderShape> shapes;
        for (const Collider* wall : walls) shapes.push_back(wall->WorldShape());
        // Written as i + 1 < size because size() - 1 would wrap around for an empty path. An empty
        // path passes without a check, so tests look at its size first.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            Vec2 a = points[i].XY(), b = points[i + 1].XY();
            // About one sample per 0.01, a tenth of a cell: a segment 2.5 long gets 250 steps. At
            // least one step keeps the division below from being by zero when both ends coincide.
            int samples = std::max(1, static_cast<int>(Vec2::Distance(a, b) / 0.01f));
            for (int s = 0; s <= samples; ++s) {
                Vec2 p = a + (b - a) * (static_cast<float>(s) / samples);
                ASSERT_TRUE(grid->IsWalkableAt(p))
                    << "segment " << i << " crosses a blocked cell at " << p.x << ", " << p.y;
                for (const ColliderShape& shape : shapes)
                    ASSERT_GE(DistanceToShape(shape, p), radius - 1e-4f)
                        << "segment " << i << " comes too near a wall at " << p.x << ", " << p.y;
            }
        }
    }

    // The walkable cell centre nearest to a point, by looking at every cell.
    Vec2 NearestWalkableByScan(Vec2 p, std::optional<Vec2> reachableFrom = {}) {
        // Slow but plain, so it can judge the grid's own search. The first of equally near cells
        // wins, and with no cell at all the result is a default Vec2.
        float best = 1e9f;
        Vec2 found;
        for (int y = 0; y < grid->height; ++y)
            for (int x = 0; x < grid->width; ++x) {
                if (!grid->IsWalkable({x, y})) continue;
                // With reachableFrom given, nearer cells in a separate area are passed over.
                if (reachableFrom && !grid->Connected(grid->CellAt(*reachableFrom), {x, y})) continue;
                float d = Vec2::Distance(grid->CellCenter({x, y}), p);
                if (d < best) best = d, found = grid->CellCenter({x, y});
            }
        return found;
    }

    static bool LoggedProblem(const std::string& text) {
        for (const LogEntry& p : Log::Problems())
            if (p.message.find(text) != std::string::npos) return true;
        return false;
    }

    Engine engine{{"", 0}};
    NavGrid* grid = nullptr;
    Seeker* seeker = nullptr;
    std::vector<Collider*> walls;
};

TEST_F(NavTest, OpenRoomPathsAreOneStraightSegmentFromStartToTarget) {
    struct Case {
        Vec3 from, to;
    };
    const Case cases[] = {
        {{1, 1, 0}, {9, 5, 0}},           // a long diagonal at no grid angle
        {{1.03f, 3, 0}, {8.97f, 3, 0}},   // along a row
        {{5, 0.5f, 0}, {5.2f, 5.5f, 0}},  // nearly along a column
        {{2, 2, 0}, {2.04f, 2.02f, 0}},   // inside one cell
    };
    for (const Case& c : cases) {
        Path path = Ask(c.from, c.to);
        ASSERT_EQ(path.vectorPath.size(), 2u)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        EXPECT_EQ(path.vectorPath.front(), c.from);
        EXPECT_EQ(path.vectorPath.back(), c.to) << "the last waypoint is the target itself, not its cell";
    }
}

TEST_F(NavTest, PathsGoAroundObstaclesAndKeepTheRadius) {
    // A wall with a gap at the top, a round pillar, a turned box and a concave pocket whose open
    // side faces away from the walker.
    Box({3, 2}, {0.2f, 4});
    walls.push_back([&] {
        GameObject* o = engine.CreateObject("Pillar");
        o->localPosition = {5, 4.5f, 0};
        auto* c = o->AddComponent<CircleCollider>();
        c->radius = 0.6f;
        return c;
    }());
    Box({5, 1.5f}, {1.5f, 0.3f}, 35);
    walls.push_back([&] {
        GameObject* o = engine.CreateObject("Pocket");
        o->localPosition = {7.5f, 3, 0};
        auto* p = o->AddComponent<PolygonCollider>();
        // A C that opens to the left: arms and back are 0.2 thick. In the world it spans 6.7 to
        // 8.3 across, with the closed back from 8.1 to 8.3, and the mouth is 1.6 high, which
        // leaves 1.2 once the radius is taken off both sides.
        p->points = {{-0.8f, -1},   {0.8f, -1},   {0.8f, 1},     {-0.8f, 1},
                     {-0.8f, 0.8f}, {0.6f, 0.8f}, {0.6f, -0.8f}, {-0.8f, -0.8f}};
        return p;
    }());
    // The grid was built in SetUp without these walls and knows nothing of them until now.
    grid->Rebuild();
    // Every point of a walkable cell keeps the radius; its corners are the points to look at.
    for (int y = 0; y < grid->height; ++y)
        for (int x = 0; x < grid->width; ++x) {
            if (!grid->IsWalkable({x, y})) continue;
            Vec2 c = grid->CellCenter({x, y});
            for (Vec2 corner :
                 {Vec2{-0.05f, -0.05f}, Vec2{0.05f, -0.05f}, Vec2{-0.05f, 0.05f}, Vec2{0.05f, 0.05f}})
                for (const Collider* wall : walls)
                    ASSERT_GE(DistanceToCollider(wall, c + corner), RADIUS - 1e-4f)
                        << "cell " << x << ", " << y;
        }

    struct Case {
        Vec3 from, to;
    };
    const Case cases[] = {
        {{1, 1, 0}, {9.5f, 3, 0}},  // past the wall, then around the pocket's closed back
        {{1, 1, 0}, {7.4f, 3, 0}},  // into the pocket through its mouth on the left
        {{9.5f, 5.5f, 0}, {1, 0.5f, 0}},
        {{4, 5.5f, 0}, {6, 3.5f, 0}},  // past the pillar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " -> " +
                     std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        Path path = Ask(c.from, c.to);
        ASSERT_GE(path.vectorPath.size(), 3u) << "a straight line would cross an obstacle";
        EXPECT_EQ(path.vectorPath.front(), c.from);
        EXPECT_EQ(path.vectorPath.back(), c.to);
        ExpectClearWalk(path, RADIUS);
    }
    // Around the wall means over its top, where the gap is.
    Path over = Ask({1, 1, 0}, {5, 0.5f, 0});
    float highest = 0;
    for (Vec3 p : over.vectorPath) highest = std::max(highest, p.y);
    // The wall stands from 0 to 4 and a walker keeps 0.2 from it, so some waypoint must lie above
    // 4.2. The highest point of a chain of straight segments is one of its waypoints, so looking
    // at those is enough.
    EXPECT_GT(highest, 4.0f + RADIUS);
}

// The length of the shortest 8-connected walk between two cell centres, by plain Dijkstra over
// the grid's own cells and steps; -1 when there is none.
float ShortestWalk(const NavGrid& grid, NavCell from, NavCell to) {
    const int w = grid.width, h = grid.height;
    std::vector<float> dist(static_cast<size_t>(w) * h, 1e30f);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    dist[from.y * w + from.x] = 0;
    open.emplace(0.0f, from.y * w + from.x);
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        // An older entry for a cell that has since been reached by a shorter way.
        if (d > dist[i]) continue;
        int x = i % w, y = i / w;
        // The first time a cell leaves the queue its distance is final. Distances so far count
        // cells: 3 across and 2 up is two diagonals and one step, 3.83 cells or 0.383 units.
        if (NavCell{x, y} == to) return d * grid.cellSize;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Cells beyond the edge are asked about too and must count as blocked, or the
                // index below would land in another row or outside the array.
                if ((dx == 0 && dy == 0) || !grid.IsWalkable({x + dx, y + dy})) continue;
                // A diagonal step needs both cells beside it open, so the walk cannot cut a wall's
                // corner.
                if (dx != 0 && dy != 0 && !(grid.IsWalkable({x + dx, y}) && grid.IsWalkable({x, y + dy})))
                    continue;
                float nd = d + ((dx != 0 && dy != 0) ? std::sqrt(2.0f) : 1.0f);
                int j = (y + dy) * w + x + dx;
                if (nd < dist[j]) dist[j] = nd, open.emplace(nd, j);
            }
    }
    return -1;
}

float Length(const Path& path) {
    float total = 0;
    for (size_t i = 0; i + 1 < path.vectorPath.size(); ++i)
        total += Vec3::Distance(path.vectorPath[i], path.vectorPath[i + 1]);
    return total;
}

TEST_F(NavTest, OnClutteredMapsPathsExistExactlyWhenAWalkDoesAndAreNoLongerThanTheShortest) {
    // A fixed seed, so a failing map and query come back on the next run.
    std::mt19937 random(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    for (int map = 0; map < 5; ++map) {
        // Destroyed and forgotten together, since walls holds plain pointers; the frame that
        // follows lets the destruction finish before new walls are placed.
        for (Collider* wall : walls) engine.Destroy(wall->Object());
        walls.clear();
        engine.RunFrame();
        for (int i = 0; i < 14; ++i)
            Box({uniform(0, 10), uniform(0, 6)}, {uniform(0.2f, 3), uniform(0.2f, 1.5f)}, uniform(0, 90));
        grid->Rebuild();
        std::vector<NavCell> open;
        for (int y = 0; y < grid->height; ++y)
            for (int x = 0; x < grid->width; ++x)
                if (grid->IsWalkable({x, y})) open.push_back({x, y});
        ASSERT_FALSE(open.empty());
        for (int q = 0; q < 10; ++q) {
            NavCell a = open[random() % open.size()], b = open[random() % open.size()];
            SCOPED_TRACE("map " + std::to_string(map) + " query " + std::to_string(q));
            Path path = Ask(Vec3(grid->CellCenter(a)), Vec3(grid->CellCenter(b)));
            float shortest = ShortestWalk(*grid, a, b);
            // Checks both directions: where the plain search finds no walk the answer must be
            // empty, and where it finds one a path must come.
            if (shortest < 0) {
                EXPECT_TRUE(path.vectorPath.empty());
                continue;
            }
            ASSERT_GE(path.vectorPath.size(), 2u);
            // The grid walk knows only eight directions, while a path may run at any angle and so
            // may be shorter; the allowance is for rounding.
            EXPECT_LE(Length(path), shortest + 1e-3f);
            ExpectClearWalk(path, RADIUS);
        }
    }
}

TEST_F(NavTest, TheAgentRadiusDecidesWhichGapsArePassable) {
    // Two walls leave a 0.8 wide gap in a wall across the whole room.
    Box({5, 1.6f}, {0.2f, 3.2f});
    Box({5, 5}, {0.2f, 2});
    struct Case {
        float radius;
        bool throughGap;
    };
    // A walkable cell must keep the radius with all its points. At 0.35 the cell rows beside the
    // middle, 3.5 to 3.6 and 3.6 to 3.7, come within 0.3 of a wall, so the gap is shut although a
    // walker 0.7 wide would fit into 0.8.
    const Case cases[] = {{0.0f, true}, {0.2f, true}, {0.35f, false}, {0.45f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius));
        grid->agentRadius = c.radius;
        grid->Rebuild();
        Path path = Ask({2, 3.6f, 0}, {8, 3.6f, 0});
        if (!c.throughGap) {
            EXPECT_TRUE(path.vectorPath.empty()) << "the gap is the only way and it is too narrow";
            continue;
        }
        ASSERT_EQ(path.vectorPath.size(), 2u) << "straight through the gap";
        ExpectClearWalk(path, c.radius);
    }
}

TEST_F(NavTest, AWallThinnerThanACellStillStopsWalks) {
    grid->agentRadius = 0;
    GameObject* o = engine.CreateObject("Fence");
    auto* edge = o->AddComponent<EdgeCollider>();
    // A line without thickness. It ends at 5.2, and the room goes up to 6, so the way round is
    // over the top.
    edge->points = {{4.03f, -1}, {6.37f, 5.2f}};  // slanted, off the cell lines, open at the top
    grid->Rebuild();
    // At height 3 the fence stands near 5.54, between start and target, so the straight line is
    // blocked.
    Path path = Ask({3, 3, 0}, {7, 3, 0});
    ASSERT_GE(path.vectorPath.size(), 3u);
    for (size_t i = 0; i + 1 < path.vectorPath.size(); ++i)
        EXPECT_FALSE(SegmentsCross(path.vectorPath[i].XY(), path.vectorPath[i + 1].XY(), edge->points[0],
                                   edge->points[1]))
            << "segment " << i << " crosses the fence";
}

TEST_F(NavTest, ADiagonalRowOfBlockedCellsIsAWall) {
    // Pins that block one cell each, on the cells (k, k): they touch only at their corners.
    grid->agentRadius = 0;
    for (int k = 20; k <= 40; ++k) {
        GameObject* o = engine.CreateObject("Pin");
        o->localPosition = Vec3(grid->CellCenter({k, k}));
        // 0.005 is far below half a cell, 0.05, so a pin stays within its own cell.
        o->AddComponent<CircleCollider>()->radius = 0.005f;
    }
    grid->Rebuild();
    // The 21 pins from 20 to 40 take one cell each: 6000 - 21 = 5979.
    ASSERT_EQ(grid->WalkableCount(), 100 * 60 - 21);

    // Straight across a corner where two pins touch.
    EXPECT_FALSE(grid->LineOfSight(grid->CellCenter({31, 30}), grid->CellCenter({30, 31})));
    // Starts further off, yet this line also runs through the corner shared by the pinned cells
    // 30, 30 and 31, 31.
    EXPECT_FALSE(grid->LineOfSight(grid->CellCenter({34, 27}), grid->CellCenter({27, 34})));
    EXPECT_TRUE(grid->LineOfSight(grid->CellCenter({33, 30}), grid->CellCenter({45, 42})))
        << "alongside the pins";

    // From beside a touching corner, and from further off on the diagonal that runs through one.
    Vec2 fenceA = grid->CellCenter({20, 20}), fenceB = grid->CellCenter({40, 40});
    // With the pins taken as one line from first to last, a path that slips between two of them
    // crosses it; the right way goes round an end and so has at least three points.
    for (auto [from, to] : {std::pair<NavCell, NavCell>{{31, 30}, {30, 31}}, {{36, 25}, {25, 36}}}) {
        Path path = Ask(Vec3(grid->CellCenter(from)), Vec3(grid->CellCenter(to)));
        ASSERT_GE(path.vectorPath.size(), 3u);
        for (size_t i = 0; i + 1 < path.vectorPath.size(); ++i)
            EXPECT_FALSE(SegmentsCross(path.vectorPath[i].XY(), path.vectorPath[i + 1].XY(), fenceA, fenceB))
                << "from " << from.x << ", " << from.y << ": segment " << i << " slips between two pins";
    }
}

TEST_F(NavTest, OnlyStaticSolidCollidersOfTheObstacleLayersBlock) {
    // A bit mask: 1 << 3 selects layer 3 alone.
    grid->obstacleLayers = 1u << 3;
    struct Case {
        const char* what;
        Vec2 at;
        bool blocks;
    };
    // The things are placed at least 2 units apart, so a spot is answered by its own collider.
    auto add = [&](Vec2 at, int layer) {
        GameObject* o = engine.CreateObject("Thing");
        o->localPosition = Vec3(at);
        o->layer = layer;
        return o;
    };
    add({1, 1}, 3)->AddComponent<BoxCollider>();
    add({3, 1}, 0)->AddComponent<BoxCollider>();
    add({5, 1}, 3)->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* walker = add({7, 1}, 3);
    walker->AddComponent<CircleCollider>();
    // A Rigidbody left as it is counts as moving and does not block; the table below differs only
    // in being Static.
    walker->AddComponent<Rigidbody>();
    GameObject* table = add({1, 4}, 3);
    table->AddComponent<CircleCollider>();
    table->AddComponent<Rigidbody>()->bodyType = Rigidbody::BodyType::Static;
    add({3, 4}, 3)->AddComponent<BoxCollider>()->SetEnabled(false);
    GameObject* hidden = add({5, 4}, 3);
    hidden->AddComponent<BoxCollider>();
    hidden->SetActive(false);
    grid->Rebuild();

    const Case cases[] = {
        {"a wall of the layer", {1, 1}, true}, {"another layer", {3, 1}, false},
        {"a trigger", {5, 1}, false},          {"a moving body", {7, 1}, false},
        {"a static body", {1, 4}, true},       {"a disabled collider", {3, 4}, false},
        {"an inactive object", {5, 4}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(!grid->IsWalkableAt(c.at), c.blocks) << c.what;
}

TEST_F(NavTest, EndsInsideWallsOrOffTheGridMoveToTheNearestReachableCell) {
    Box({5, 3}, {2, 2});
    ClosedRoom({7.5f, 1}, {9.5f, 5});
    grid->Rebuild();

    // Targets: deep in the block, off the grid, and in the closed room's wall just by its inside
    // (the nearest walkable cell is in the room, but only the outside can be reached). The end is
    // compared by distance: two cells may be equally near.
    const Vec2 targets[] = {{5.13f, 3.37f}, {12, 3.23f}, {5.02f, -3}, {7.58f, 3.02f}};
    const Vec3 start{1, 3, 0};
    for (Vec2 target : targets) {
        SCOPED_TRACE(std::to_string(target.x) + "," + std::to_string(target.y));
        Path path = Ask(start, Vec3(target));
        ASSERT_FALSE(path.vectorPath.empty());
        Vec2 end = path.vectorPath.back().XY();
        EXPECT_TRUE(grid->Connected(grid->CellAt(start.XY()), grid->CellAt(end)));
        EXPECT_NEAR(Vec2::Distance(end, target),
                    Vec2::Distance(NearestWalkableByScan(target, start.XY()), target), 1e-5f);
        ExpectClearWalk(path, RADIUS);
    }
    // The wall covers 7.4 to 7.6. With the radius, free space begins at 7.8 inside, 0.22 from the
    // target, and at 7.2 outside, 0.38 away; the farther one must win because the room has no
    // door.
    EXPECT_LT(Ask(start, {7.58f, 3.02f, 0}).vectorPath.back().x, 7.5f) << "stays outside the closed room";

    // A start inside the block walks out from the walkable cell nearest to it.
    Path out = Ask({4.3f, 3.1f, 0}, {1, 5, 0});
    ASSERT_FALSE(out.vectorPath.empty());
    Vec2 first = out.vectorPath.front().XY(), inside{4.3f, 3.1f};
    EXPECT_TRUE(grid->IsWalkableAt(first));
    // The start has nothing to be reachable from, so here the scan takes the nearest walkable cell
    // of all.
    EXPECT_NEAR(Vec2::Distance(first, inside), Vec2::Distance(NearestWalkableByScan(inside), inside), 1e-5f);
    EXPECT_EQ(out.vectorPath.back(), Vec3(1, 5, 0));
    ExpectClearWalk(out, RADIUS);
}

TEST_F(NavTest, AWalledInPlaceAnswersAnEmptyPath) {
    ClosedRoom({6, 1}, {9, 5});
    grid->Rebuild();
    EXPECT_TRUE(Ask({1, 1, 0}, {7.5f, 3, 0}).vectorPath.empty()) << "into the room";
    EXPECT_TRUE(Ask({7.5f, 3, 0}, {1, 1, 0}).vectorPath.empty()) << "out of the room";
    // Shows that the room itself has walkable cells, so the empty answers come from the walls
    // around it.
    EXPECT_EQ(Ask({6.5f, 1.5f, 0}, {8.5f, 4.5f, 0}).vectorPath.size(), 2u) << "within the room";

    // With no grid at all there is no path either.
    engine.Destroy(grid->Object());
    engine.RunFrame();
    Log::SetQuiet(true);
    EXPECT_TRUE(Ask({1, 1, 0}, {2, 2, 0}).vectorPath.empty());
    Log::SetQuiet(false);
}

TEST_F(NavTest, NonsenseRequestsAndGridsAnswerWithoutHarm) {
    Log::SetQuiet(true);
    // Ask() also checks that a callback came: a refused request is answered with an empty path,
    // not with silence.
    EXPECT_TRUE(Ask({NAN, 1, 0}, {2, 2, 0}).vectorPath.empty());
    EXPECT_TRUE(LoggedProblem("not numbers"));
    // Far off the map: the nearest cell on its edge.
    Path far = Ask({1, 1, 0}, {1e30f, 3.01f, 0});
    ASSERT_FALSE(far.vectorPath.empty());
    EXPECT_TRUE(grid->IsWalkableAt(far.vectorPath.back().XY()));
    // The centre of the last column, 99: (99 + 0.5) * 0.1 = 9.95. A coordinate of 1e30 does not
    // fit an int, so it has to be brought into range before it becomes a cell number.
    EXPECT_NEAR(far.vectorPath.back().x, 9.95f, 1e-4f);

    // No cells, cells of no size or negative size, and 100000 x 60 = 6,000,000 cells, since the
    // height stays at 60.
    for (auto [width, cellSize] : {std::pair{0, 0.1f}, {100, 0.0f}, {100, -1.0f}, {100000, 0.0001f}}) {
        SCOPED_TRACE(std::to_string(width) + " cells of " + std::to_string(cellSize));
        Log::Clear();
        grid->width = width;
        grid->cellSize = cellSize;
        grid->Rebuild();
        EXPECT_FALSE(Log::Problems().empty()) << "a grid that cannot be is reported";
        // The grid built before must not go on answering once a rebuild has been refused.
        EXPECT_TRUE(Ask({1, 1, 0}, {2, 2, 0}).vectorPath.empty());
    }
    Log::SetQuiet(false);
}

// Asks for a path during its every-frame hook, as a walking character does.
class Asker : public Component {
public:
    Seeker* seeker = nullptr;
    // Asks once: the hook clears the flag before it starts the path.
    bool ask = false;
    long askedFrame = -1, answeredFrame = -1;
    int answers = 0;
    void OnUpdate() override {
        if (!ask) return;
        ask = false;
        askedFrame = Time::frame;
        seeker->StartPath({1, 1, 0}, {2, 2, 0}, [this](const Path&) {
            answeredFrame = Time::frame;
            ++answers;
        });
    }
};

TEST_F(NavTest, TheAnswerComesOnTheNextFrameNeverTheOneThatAsked) {
    Asker* asker = engine.CreateObject("Asker")->AddComponent<Asker>();
    asker->seeker = seeker;
    engine.RunFrame();
    asker->ask = true;
    engine.RunFrame();
    ASSERT_GE(asker->askedFrame, 0);
    EXPECT_EQ(asker->answers, 0) << "answered within the frame that asked";
    engine.RunFrame();
    EXPECT_EQ(asker->answers, 1);
    EXPECT_EQ(asker->answeredFrame, asker->askedFrame + 1);

    // A callback that asks for the next walk gets that answer a frame later, and only once.
    int answers = 0;
    long firstFrame = -1, secondFrame = -1;
    seeker->StartPath({1, 1, 0}, {3, 3, 0}, [&](const Path&) {
        ++answers;
        firstFrame = Time::frame;
        // Asked from inside an answer, so the new request must not be lost or cleared when the
        // first one is closed.
        seeker->StartPath({3, 3, 0}, {1, 1, 0}, [&](const Path& back) {
            ++answers;
            secondFrame = Time::frame;
            EXPECT_EQ(back.vectorPath.back(), Vec3(1, 1, 0));
        });
    });
    // Two frames would do; the two extra ones would show an answer given twice.
    for (int i = 0; i < 4; ++i) engine.RunFrame();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(secondFrame, firstFrame + 1);
    EXPECT_TRUE(seeker->IsDone());
}

// Destroys an object during its every-frame hook, before the frame's delayed tasks run.
class Destroyer : public Component {
public:
    GameObject* victim = nullptr;
    void OnUpdate() override {
        if (victim) Engine::Current()->Destroy(victim);
        // Cleared, so the object is destroyed once and the pointer is not used again.
        victim = nullptr;
    }
};

TEST_F(NavTest, ASeekerThatIsGoneOrInactiveIsNeverCalledBack) {
    enum class Ending {
        DestroyObject,
        DestroySeeker,
        DestroyParent,
        DestroyDuringTheAnswerFrame,
        Deactivate,
        Disable
    };
    const Ending endings[] = {Ending::DestroyObject, Ending::DestroySeeker,
                              Ending::DestroyParent, Ending::DestroyDuringTheAnswerFrame,
                              Ending::Deactivate,    Ending::Disable};
    for (Ending ending : endings) {
        SCOPED_TRACE(static_cast<int>(ending));
        GameObject* parent = engine.CreateObject("Crew");
        GameObject* walker = engine.CreateObject("Walker", parent);
        Seeker* s = walker->AddComponent<Seeker>();
        Destroyer* destroyer = engine.CreateObject("Destroyer")->AddComponent<Destroyer>();
        engine.RunFrame();
        bool called = false;
        // Asked between frames, so the answer would fall into the very next frame.
        s->StartPath({1, 1, 0}, {4, 4, 0}, [&](const Path&) { called = true; });
        switch (ending) {
            case Ending::DestroyObject:
                engine.Destroy(walker);
                break;
            case Ending::DestroySeeker:
                engine.Destroy(s);
                break;
            case Ending::DestroyParent:
                engine.Destroy(parent);
                break;
            case Ending::DestroyDuringTheAnswerFrame:
                // Nothing happens to the walker yet; it goes during the next frame, ahead of the
                // answer.
                destroyer->victim = walker;
                break;
            case Ending::Deactivate:
                walker->SetActive(false);
                break;
            case Ending::Disable:
                s->SetEnabled(false);
                break;
        }
        engine.RunFrame();
        // The request must be dropped for good: switching the seeker back on may not bring the
        // answer late.
        if (ending == Ending::Deactivate) walker->SetActive(true);
        if (ending == Ending::Disable) s->SetEnabled(true);
        for (int i = 0; i < 3; ++i) engine.RunFrame();
        EXPECT_FALSE(called);
    }
}

TEST_F(NavTest, ANewerRequestWithdrawsTheOlderOne) {
    std::vector<std::string> answered;
    seeker->StartPath({1, 1, 0}, {2, 2, 0}, [&](const Path&) { answered.push_back("first"); });
    engine.RunFrame();  // the first is answered
    // Withdrawn before it is answered, as no frame runs between this request and the next.
    seeker->StartPath({1, 1, 0}, {3, 3, 0}, [&](const Path&) { answered.push_back("second"); });
    seeker->StartPath({1, 1, 0}, {4, 4, 0}, [&](const Path& p) {
        answered.push_back("third");
        EXPECT_EQ(p.vectorPath.back(), Vec3(4, 4, 0));
    });
    EXPECT_FALSE(seeker->IsDone());
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(seeker->LastPath().vectorPath.back(), Vec3(4, 4, 0));

    // Two seekers do not withdraw each other's requests.
    Seeker* other = engine.CreateObject("Other")->AddComponent<Seeker>();
    int answers = 0;
    seeker->StartPath({1, 1, 0}, {2, 2, 0}, [&](const Path&) { ++answers; });
    other->StartPath({1, 1, 0}, {2, 2, 0}, [&](const Path&) { ++answers; });
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    EXPECT_EQ(answers, 2);
}

// The grid as a map scene declares it: built on the scene's first frame, reachable by name.
class NavSceneTest : public EngineTest {};

TEST_F(NavSceneTest, AGridInASceneFileBuildsOnTheFirstFrameAndAnswersPaths) {
    // obstacleLayers 256 is 1 << 8, the wall's layer 8. The grid covers -5 to 5 and -3 to 3; the
    // wall stands from -3 to 1, so the way past it is above 1.
    WriteFile("scenes/map.json", R"({"name":"Map","objects":[
        {"name":"Grid","components":[{"type":"NavGrid","origin":[-5,-3],"cellSize":0.1,"width":100,"height":60,
                                      "obstacleLayers":256,"agentRadius":0.25}]},
        {"name":"Wall","layer":8,"position":[0,-1],"components":[{"type":"BoxCollider","size":[0.3,4]}]},
        {"name":"Walker","components":[{"type":"Seeker"}]}]})");
    WriteSceneList({"scenes/map.json"});
    ASSERT_TRUE(engine->StartWithScene(0));
    NavGrid* grid = NavGrid::instance.Get();
    ASSERT_NE(grid, nullptr);
    // StartWithScene() makes the objects but leaves the grid unbuilt; the frame below is what
    // builds it.
    EXPECT_FALSE(grid->IsBuilt());
    engine->RunFrame();
    ASSERT_TRUE(grid->IsBuilt());
    EXPECT_FALSE(grid->IsWalkableAt({0, -1}));
    EXPECT_TRUE(grid->IsWalkableAt({0, 2}));

    Seeker* seeker = engine->FindByPath("/Walker")->GetComponent<Seeker>();
    std::optional<Path> answer;
    // Both ends lie at height -2, with the wall between them, so the path has to climb over its
    // top and needs a third point.
    seeker->StartPath({-2, -2, 0}, {2, -2, 0}, [&](const Path& p) { answer = p; });
    Frames(1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_GE(answer->vectorPath.size(), 3u);

    Json length;
    std::string error;
    // Reads the path through the registered properties by name; length here is the number of
    // waypoints, not a distance.
    ASSERT_TRUE(Registry::GetPath(seeker, Registry::Of(seeker), "lastPath.vectorPath.length", length, error))
        << error;
    EXPECT_EQ(length.get<int>(), static_cast<int>(answer->vectorPath.size()));
}

}  // namespace
