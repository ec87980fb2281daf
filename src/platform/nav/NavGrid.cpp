#include "platform/nav/NavGrid.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float SQRT2 = 1.41421356f;
// A grid beyond this many cells is a mistake in the map (a cell size in pixels, say), not a map.
constexpr long long MAX_CELLS = 4'000'000;

float SqrDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).SqrLength();
}

// Whether any edge of the outline comes within sqrt(limit2) of p.
bool OutlineWithin(const std::vector<Vec2>& points, bool closed, Vec2 p, float limit2) {
    size_t n = points.size();
    if (n == 0) return false;
    if (n == 1) return (p - points[0]).SqrLength() <= limit2;
    size_t edges = closed ? n : n - 1;
    for (size_t i = 0; i < edges; ++i)
        if (SqrDistanceToSegment(p, points[i], points[(i + 1) % n]) <= limit2) return true;
    return false;
}

// Whether a cell centre at p is too close to (or inside) the obstacle.
bool Blocks(const ColliderShape& shape, Vec2 p, float clearance) {
    float limit2 = clearance * clearance;
    switch (shape.kind) {
        case ColliderShape::Kind::Circle: {
            float r = shape.radius + clearance;
            return (p - shape.center).SqrLength() <= r * r;
        }
        case ColliderShape::Kind::Chain:
            return OutlineWithin(shape.points, false, p, limit2);
        case ColliderShape::Kind::Polygon: {
            auto blocksPolygon = [&](const std::vector<Vec2>& polygon) {
                return Geometry::PointInPolygon(polygon, p) || OutlineWithin(polygon, true, p, limit2);
            };
            if (blocksPolygon(shape.points)) return true;
            return std::any_of(shape.morePolygons.begin(), shape.morePolygons.end(), blocksPolygon);
        }
    }
    return false;
}

Rect ShapeBounds(const ColliderShape& shape) {
    if (shape.kind == ColliderShape::Kind::Circle)
        return {shape.center.x - shape.radius, shape.center.y - shape.radius, 2 * shape.radius,
                2 * shape.radius};
    std::vector<Vec2> all = shape.points;
    for (const auto& polygon : shape.morePolygons) all.insert(all.end(), polygon.begin(), polygon.end());
    return Geometry::Bounds(all);
}

// The static, solid colliders of the mask's layers in the live scene. Triggers never block, nor do
// colliders carried by a moving (or disabled) body: those are the characters, not the map.
std::vector<ColliderShape> GatherObstacles(uint32_t layerMask) {
    std::vector<ColliderShape> shapes;
    Engine* engine = Engine::Current();
    if (!engine) return shapes;
    engine->Walk([&](GameObject* o) {
        if (!o->ActiveSelf() || o->IsDestroyPending()) return false;
        if (!Physics::InMask(o->layer, layerMask)) return true;
        for (Collider* c : o->GetComponents<Collider>()) {
            if (!c->IsActiveAndEnabled() || c->isTrigger) continue;
            const Rigidbody* body = o->GetComponentInParent<Rigidbody>();
            if (body && (!body->IsActiveAndEnabled() || body->bodyType != Rigidbody::BodyType::Static))
                continue;
            shapes.push_back(c->WorldShape());
        }
        return true;
    });
    return shapes;
}

}  // namespace

void NavGrid::OnCreated() {
    instance = this;
}

void NavGrid::OnStart() {
    if (!built) Rebuild();
}

void NavGrid::OnDestroyed() {
    if (instance == this) instance.Reset();
}

void NavGrid::Rebuild() {
    auto started = std::chrono::steady_clock::now();
    cols = std::max(0, width);
    rows = std::max(0, height);
    gridOrigin = origin;
    cell = cellSize;
    if (!(cell > 0) || !std::isfinite(cell)) {
        Log::Error("nav: cell size ", cellSize, " is not a positive length; the grid is empty");
        cols = rows = 0;
        cell = 0.1f;
    } else if (static_cast<long long>(cols) * rows > MAX_CELLS) {
        Log::Error("nav: a grid of ", cols, " x ", rows, " cells is too large; the grid is empty");
        cols = rows = 0;
    }
    walkable.assign(static_cast<size_t>(cols) * rows, 1);

    // A cell is walkable when no point of it comes within agentRadius of an obstacle: its centre
    // keeps agentRadius plus half its diagonal. So a straight walk over walkable cells keeps the
    // radius everywhere, and a wall thinner than a cell still cuts the grid.
    const float clearance = std::max(0.0f, agentRadius) + cell * SQRT2 * 0.5f;
    for (const ColliderShape& shape : GatherObstacles(obstacleLayers)) {
        Rect b = ShapeBounds(shape);
        // Cells whose centres lie in the bounds grown by the clearance.
        int x0 = std::max(0, static_cast<int>(std::ceil((b.x - clearance - gridOrigin.x) / cell - 0.5f)));
        int x1 = std::min(
            cols - 1, static_cast<int>(std::floor((b.x + b.width + clearance - gridOrigin.x) / cell - 0.5f)));
        int y0 = std::max(0, static_cast<int>(std::ceil((b.y - clearance - gridOrigin.y) / cell - 0.5f)));
        int y1 =
            std::min(rows - 1,
                     static_cast<int>(std::floor((b.y + b.height + clearance - gridOrigin.y) / cell - 0.5f)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                uint8_t& w = walkable[static_cast<size_t>(y) * cols + x];
                if (w && Blocks(shape, CellCenter({x, y}), clearance)) w = 0;
            }
    }
    if (walkable.empty())
        Log::Warn("nav: the grid has no cells (width ", width, ", height ", height, "); every path is empty");
    IndexMovesAndRegions();
    built = true;
    lastBuildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info("nav: ", cols, " x ", rows, " cells, ", WalkableCount(), " walkable, built in ", lastBuildMs,
              " ms");
}

namespace {
// The eight steps, straight ones first; bit d of a cell's move mask allows step d.
constexpr int STEP_X[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int STEP_Y[8] = {0, 0, 1, -1, 1, 1, -1, -1};
}  // namespace

void NavGrid::IndexMovesAndRegions() {
    // A diagonal step needs both cells beside it free, so a walk never squeezes through a corner.
    moves.assign(walkable.size(), 0);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            if (!Free(x, y)) continue;
            uint8_t mask = 0;
            for (int d = 0; d < 8; ++d) {
                int dx = STEP_X[d], dy = STEP_Y[d];
                if (!Free(x + dx, y + dy)) continue;
                if (dx != 0 && dy != 0 && !(Free(x + dx, y) && Free(x, y + dy))) continue;
                mask |= static_cast<uint8_t>(1u << d);
            }
            moves[static_cast<size_t>(y) * cols + x] = mask;
        }

    region.assign(walkable.size(), -1);
    std::vector<int> stack;
    int next = 0;
    for (int start = 0; start < static_cast<int>(walkable.size()); ++start) {
        if (!walkable[start] || region[start] >= 0) continue;
        region[start] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            for (int d = 0; d < 8; ++d) {
                if (!(moves[i] & (1u << d))) continue;
                int j = i + STEP_Y[d] * cols + STEP_X[d];
                if (region[j] >= 0) continue;
                region[j] = next;
                stack.push_back(j);
            }
        }
        ++next;
    }
    nodes.assign(walkable.size(), SearchNode{});
    searchStamp = 0;
}

int NavGrid::WalkableCount() const {
    return static_cast<int>(std::count(walkable.begin(), walkable.end(), 1));
}

bool NavGrid::IsWalkable(NavCell c) const {
    return built && Free(c.x, c.y);
}

NavCell NavGrid::CellAt(Vec2 world) const {
    // Far-off (or not finite) points land just outside the grid, which is all that matters of them.
    auto axis = [this](float v, float from, int count) {
        double c = std::floor((static_cast<double>(v) - from) / cell);
        if (!(c >= -1)) return -1;
        return c > count ? count : static_cast<int>(c);
    };
    return {axis(world.x, gridOrigin.x, cols), axis(world.y, gridOrigin.y, rows)};
}

Vec2 NavGrid::CellCenter(NavCell c) const {
    return {gridOrigin.x + (static_cast<float>(c.x) + 0.5f) * cell,
            gridOrigin.y + (static_cast<float>(c.y) + 0.5f) * cell};
}

bool NavGrid::Connected(NavCell a, NavCell b) const {
    return IsWalkable(a) && IsWalkable(b) && region[Index(a)] == region[Index(b)];
}

std::optional<NavCell> NavGrid::NearestWalkable(Vec2 world, std::optional<NavCell> reachableFrom) const {
    if (!built || cols == 0 || rows == 0) return std::nullopt;
    int wanted = -1;
    if (reachableFrom) {
        if (!IsWalkable(*reachableFrom)) return std::nullopt;
        wanted = region[Index(*reachableFrom)];
    }
    // Rings of growing Chebyshev distance around the grid cell nearest to the point. Every centre
    // of ring r is at least (r - 0.5) cells from the point, so the search stops once no later ring
    // can beat the best found.
    NavCell c0 = CellAt(world);
    c0.x = std::clamp(c0.x, 0, cols - 1);
    c0.y = std::clamp(c0.y, 0, rows - 1);
    // In double, and absurdly far points brought nearer first, so that distances stay finite.
    constexpr double FAR = 1e6;
    const double px = std::clamp<double>(world.x, gridOrigin.x - FAR, gridOrigin.x + cols * cell + FAR);
    const double py = std::clamp<double>(world.y, gridOrigin.y - FAR, gridOrigin.y + rows * cell + FAR);
    std::optional<NavCell> best;
    double bestDistance2 = std::numeric_limits<double>::infinity();
    auto consider = [&](int x, int y) {
        if (!Free(x, y) || (wanted >= 0 && region[y * cols + x] != wanted)) return;
        Vec2 c = CellCenter({x, y});
        double d2 = (c.x - px) * (c.x - px) + (c.y - py) * (c.y - py);
        if (d2 < bestDistance2) {
            bestDistance2 = d2;
            best = NavCell{x, y};
        }
    };
    int maxRing = std::max(cols, rows);
    for (int r = 0; r <= maxRing; ++r) {
        if (r == 0) {
            consider(c0.x, c0.y);
        } else {
            for (int x = c0.x - r; x <= c0.x + r; ++x) {
                consider(x, c0.y - r);
                consider(x, c0.y + r);
            }
            for (int y = c0.y - r + 1; y <= c0.y + r - 1; ++y) {
                consider(c0.x - r, y);
                consider(c0.x + r, y);
            }
        }
        double nextBound = (r + 0.5) * cell;
        if (best && nextBound * nextBound >= bestDistance2) break;
    }
    return best;
}

bool NavGrid::LineOfSight(Vec2 from, Vec2 to) const {
    if (!built) return false;
    // Walk every cell the segment touches, in order (grid units, in double so that a segment
    // through a cell corner is recognised as one).
    double ax = (from.x - gridOrigin.x) / cell, ay = (from.y - gridOrigin.y) / cell;
    double bx = (to.x - gridOrigin.x) / cell, by = (to.y - gridOrigin.y) / cell;
    auto onGrid = [this](double gx, double gy) { return gx >= 0 && gy >= 0 && gx < cols && gy < rows; };
    if (!onGrid(ax, ay) || !onGrid(bx, by)) return false;
    int x = static_cast<int>(std::floor(ax)), y = static_cast<int>(std::floor(ay));
    const int endX = static_cast<int>(std::floor(bx)), endY = static_cast<int>(std::floor(by));
    if (!Free(x, y)) return false;
    const double dx = bx - ax, dy = by - ay;
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepY = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    constexpr double INF = std::numeric_limits<double>::infinity();
    double tMaxX = stepX ? ((stepX > 0 ? x + 1 : x) - ax) / dx : INF;
    double tMaxY = stepY ? ((stepY > 0 ? y + 1 : y) - ay) / dy : INF;
    const double tDeltaX = stepX ? 1.0 / std::abs(dx) : INF;
    const double tDeltaY = stepY ? 1.0 / std::abs(dy) : INF;
    int steps = std::abs(endX - x) + std::abs(endY - y);
    // A crossing this near a corner (in cells, along the segment) counts as through it: points
    // given in float rarely hit a corner exactly, yet a walk that close touches all four cells.
    const double corner = 1e-4 / std::max(std::sqrt(dx * dx + dy * dy), 1e-9);
    while (steps > 0 && (x != endX || y != endY)) {
        if (std::abs(tMaxX - tMaxY) < corner) {
            // Through a corner: both cells beside it must be free too, as for a diagonal step.
            if (!Free(x + stepX, y) || !Free(x, y + stepY)) return false;
            x += stepX;
            y += stepY;
            tMaxX += tDeltaX;
            tMaxY += tDeltaY;
            steps -= 2;
        } else if (tMaxX < tMaxY) {
            x += stepX;
            tMaxX += tDeltaX;
            --steps;
        } else {
            y += stepY;
            tMaxY += tDeltaY;
            --steps;
        }
        if (!Free(x, y)) return false;
    }
    return true;
}

int NavGrid::Jump(int x, int y, int dx, int dy, int goalIndex) const {
    // From (x, y) in direction (dx, dy) until a cell worth a decision: the goal, a cell with a
    // neighbour that only this way reaches best, or (going diagonally) a cell from which a straight
    // jump finds one. -1 when the way ends at a wall first.
    for (;;) {
        if (dx != 0 && dy != 0 && !(Free(x + dx, y) && Free(x, y + dy))) return -1;  // no corner cutting
        x += dx;
        y += dy;
        if (!Free(x, y)) return -1;
        int i = y * cols + x;
        if (i == goalIndex) return i;
        if (dx != 0 && dy != 0) {
            if (Jump(x, y, dx, 0, goalIndex) >= 0 || Jump(x, y, 0, dy, goalIndex) >= 0) return i;
        } else if (dx != 0) {
            if ((Free(x, y - 1) && !Free(x - dx, y - 1)) || (Free(x, y + 1) && !Free(x - dx, y + 1)))
                return i;
        } else {
            if ((Free(x - 1, y) && !Free(x - 1, y - dy)) || (Free(x + 1, y) && !Free(x + 1, y - dy)))
                return i;
        }
    }
}

std::vector<NavCell> NavGrid::AStar(NavCell start, NavCell goal) const {
    // A* over jump points: straight and diagonal runs across open floor are taken in one go
    // instead of cell by cell, which keeps the open list small; the result is still a shortest
    // 8-connected walk. The runs are unrolled into cells at the end.
    if (++searchStamp == 0) {  // the stamp wrapped: forget every old visit
        for (SearchNode& n : nodes) n.visit = 0;
        searchStamp = 1;
    }
    auto octile = [](int ax, int ay, int bx, int by) {
        float ddx = static_cast<float>(std::abs(ax - bx)), ddy = static_cast<float>(std::abs(ay - by));
        return std::max(ddx, ddy) + (SQRT2 - 1) * std::min(ddx, ddy);
    };
    // A hair heavier than exact, so that among equally short ways the search follows the one
    // heading for the goal instead of widening over open floor.
    constexpr float TIE_BREAK = 1.0001f;
    auto later = [](const std::pair<float, int>& a, const std::pair<float, int>& b) {
        return a.first > b.first;
    };

    const int startIndex = Index(start), goalIndex = Index(goal);
    openHeap.clear();
    nodes[startIndex] = {0, -1, searchStamp, false};
    openHeap.emplace_back(0.0f, startIndex);
    bool found = false;
    int directions[8][2];
    while (!openHeap.empty()) {
        std::pop_heap(openHeap.begin(), openHeap.end(), later);
        int i = openHeap.back().second;
        openHeap.pop_back();
        if (nodes[i].closed) continue;
        nodes[i].closed = true;
        if (i == goalIndex) {
            found = true;
            break;
        }
        const int x = i % cols, y = i / cols;
        // The directions worth trying: all allowed steps at the start, otherwise those that
        // continue the way in, and those the walls around force.
        int count = 0;
        auto add = [&](int dx, int dy) { directions[count][0] = dx, directions[count][1] = dy, ++count; };
        if (nodes[i].parent < 0) {
            for (int d = 0; d < 8; ++d)
                if (moves[i] & (1u << d)) add(STEP_X[d], STEP_Y[d]);
        } else {
            const int p = nodes[i].parent;
            const int dx = (x > p % cols) - (x < p % cols), dy = (y > p / cols) - (y < p / cols);
            if (dx != 0 && dy != 0) {
                bool freeY = Free(x, y + dy), freeX = Free(x + dx, y);
                if (freeY) add(0, dy);
                if (freeX) add(dx, 0);
                if (freeX && freeY) add(dx, dy);
            } else if (dx != 0) {
                bool ahead = Free(x + dx, y), up = Free(x, y + 1), down = Free(x, y - 1);
                if (ahead) {
                    add(dx, 0);
                    if (up) add(dx, 1);
                    if (down) add(dx, -1);
                }
                if (up) add(0, 1);
                if (down) add(0, -1);
            } else {
                bool ahead = Free(x, y + dy), right = Free(x + 1, y), left = Free(x - 1, y);
                if (ahead) {
                    add(0, dy);
                    if (right) add(1, dy);
                    if (left) add(-1, dy);
                }
                if (right) add(1, 0);
                if (left) add(-1, 0);
            }
        }
        for (int k = 0; k < count; ++k) {
            int j = Jump(x, y, directions[k][0], directions[k][1], goalIndex);
            if (j < 0) continue;
            SearchNode& next = nodes[j];
            const int jx = j % cols, jy = j / cols;
            float cost = nodes[i].g + octile(x, y, jx, jy);
            if (next.visit == searchStamp && (next.closed || cost >= next.g)) continue;
            next = {cost, i, searchStamp, false};
            openHeap.emplace_back(cost + TIE_BREAK * octile(jx, jy, goal.x, goal.y), j);
            std::push_heap(openHeap.begin(), openHeap.end(), later);
        }
    }
    if (!found) return {};
    std::vector<int> jumps;
    for (int i = goalIndex; i >= 0; i = nodes[i].parent) jumps.push_back(i);
    std::reverse(jumps.begin(), jumps.end());
    std::vector<NavCell> cells{{jumps[0] % cols, jumps[0] / cols}};
    for (size_t k = 1; k < jumps.size(); ++k) {
        NavCell to{jumps[k] % cols, jumps[k] / cols};
        NavCell at = cells.back();
        const int dx = (to.x > at.x) - (to.x < at.x), dy = (to.y > at.y) - (to.y < at.y);
        while (!(at == to)) {
            at = {at.x + dx, at.y + dy};
            cells.push_back(at);
        }
    }
    return cells;
}

std::vector<Vec3> NavGrid::Smooth(Vec2 start, const std::vector<NavCell>& cells, Vec2 target) const {
    // The walk's corners: the start, the centres of the cells between, the target.
    std::vector<Vec2> corners;
    corners.reserve(cells.size() + 1);
    corners.push_back(start);
    for (size_t i = 1; i + 1 < cells.size(); ++i) corners.push_back(CellCenter(cells[i]));
    corners.push_back(target);
    // String pulling: from each kept point, go straight to the furthest corner still in sight.
    // Consecutive corners are always one allowed step apart, so the next one is always taken.
    std::vector<Vec3> points{Vec3(start)};
    size_t anchor = 0;
    while (anchor + 1 < corners.size()) {
        size_t next = anchor + 1;
        while (next + 1 < corners.size() && LineOfSight(corners[anchor], corners[next + 1])) ++next;
        points.push_back(Vec3(corners[next]));
        anchor = next;
    }
    // The scan stops at the first corner out of sight, though a later one may be in sight again
    // (round a pillar): drop every kept point whose neighbours see each other.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (size_t i = 1; i + 1 < points.size(); ++i)
            if (LineOfSight(points[i - 1].XY(), points[i + 1].XY())) {
                points.erase(points.begin() + static_cast<long>(i));
                dropped = true;
            }
    }
    return points;
}

Path NavGrid::FindPath(Vec3 from, Vec3 to) {
    Path path;
    path.requestedFrom = from;
    path.requestedTo = to;
    if (!built) Rebuild();
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) {
        Log::Warn("nav: a path between points that are not numbers was asked for; the answer is empty");
        return path;
    }

    Vec2 start = from.XY();
    NavCell startCell = CellAt(start);
    if (!IsWalkable(startCell)) {
        std::optional<NavCell> nearest = NearestWalkable(start);
        if (!nearest) return path;  // nothing on the map is walkable
        startCell = *nearest;
        start = CellCenter(startCell);
    }
    Vec2 target = to.XY();
    NavCell targetCell = CellAt(target);
    if (!IsWalkable(targetCell)) {
        // A target in a wall moves to the nearest place the walker can actually reach.
        std::optional<NavCell> nearest = NearestWalkable(target, startCell);
        if (!nearest) return path;
        targetCell = *nearest;
        target = CellCenter(targetCell);
    } else if (!Connected(startCell, targetCell)) {
        return path;  // walled in: no way there
    }

    std::vector<NavCell> cells = AStar(startCell, targetCell);
    if (cells.empty()) return path;
    path.vectorPath = Smooth(start, cells, target);
    for (Vec3& p : path.vectorPath) p.z = from.z;
    path.vectorPath.back().z = to.z;
    return path;
}

TaskId PathFinder::RequestPath(Vec3 from, Vec3 to, std::function<void(const Path&)> callback,
                               Component* owner) {
    auto answer = [from, to, callback = std::move(callback)] {
        Path path;
        if (NavGrid* grid = NavGrid::instance.Get()) {
            path = grid->FindPath(from, to);
        } else {
            static bool warned = false;
            if (!warned)
                Log::Warn("nav: a path was asked for, but the scene has no NavGrid; the answer is empty");
            warned = true;
            path.requestedFrom = from;
            path.requestedTo = to;
        }
        if (callback) callback(path);
    };
    // A task of the requester, so it goes when the requester goes; at the earliest on the next frame.
    return Scheduler::Get().Schedule(owner ? owner->Id() : EntityId{}, std::move(answer), 0);
}

DECLARE_RECORD(Path) {
    t.Field("vectorPath", &Path::vectorPath);
    t.Field("requestedFrom", &Path::requestedFrom);
    t.Field("requestedTo", &Path::requestedTo);
}

DECLARE_COMPONENT(NavGrid) {
    t.Base<Component>();
    t.Field("origin", &NavGrid::origin);
    t.Field("cellSize", &NavGrid::cellSize);
    t.Field("width", &NavGrid::width);
    t.Field("height", &NavGrid::height);
    t.Field("obstacleLayers", &NavGrid::obstacleLayers);
    t.Field("agentRadius", &NavGrid::agentRadius);
    t.Static("instance", &NavGrid::instance);
    t.Property("built", &NavGrid::IsBuilt);
    t.Property("walkableCells", &NavGrid::WalkableCount);
    t.Method("Rebuild", &NavGrid::Rebuild);
}
