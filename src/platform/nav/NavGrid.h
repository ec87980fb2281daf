// The walkable grid of a map and the path finding on it.
//
// A NavGrid covers a rectangle of the map with square cells. Once the scene has loaded (its first
// frame, or on demand through Rebuild) it blocks every cell that any point of comes within
// `agentRadius` of a solid static collider of `obstacleLayers` (tested at the cell centre, with
// half the cell's diagonal added), so characters keep clear of walls and furniture and even a wall
// thinner than a cell cuts the grid. Triggers and colliders carried by moving bodies (the
// characters themselves) never block. Cells off the grid are blocked.
//
// PathFinder answers a request on a later frame, never the one that asked: A* over the 8-connected
// grid (a diagonal step needs both side cells free, so a walk never squeezes through a corner),
// then string pulling by line of sight on the grid, so a path across an open room is one straight
// segment. A start in a blocked cell or off the grid moves to the centre of the nearest walkable
// cell; a target there moves to the centre of the nearest walkable cell that can be reached from
// the start. The waypoints run from the (possibly moved) start to the (possibly moved) target
// itself, not the centre of its cell; they keep the start's z, the last the target's. When no path
// exists (the target is walled in, or there is no grid) the answer is an empty list: what to do
// then is the caller's choice.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "platform/time/Scheduler.h"

// The answer to a path request.
struct Path {
    std::vector<Vec3> vectorPath;  // world waypoints, start first; empty: no path
    Vec3 requestedFrom;            // what was asked
    Vec3 requestedTo;
    bool IsEmpty() const { return vectorPath.empty(); }
};

// A grid cell by column and row; (0, 0) is the cell at `origin`.
struct NavCell {
    int x = 0, y = 0;
    constexpr bool operator==(const NavCell&) const = default;
};

class NavGrid : public Component {
public:
    Vec2 origin;                                    // world position of the grid's bottom-left corner
    float cellSize = 0.1f;                          // world units per cell side
    int width = 0;                                  // columns
    int height = 0;                                 // rows
    uint32_t obstacleLayers = Physics::ALL_LAYERS;  // layers of the colliders that block walking
    float agentRadius = 0.2f;                       // world units kept between a walking centre and a wall

    static inline Handle<NavGrid> instance;

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    // Tests every cell against the obstacles of the scene as it is now.
    void Rebuild();
    bool IsBuilt() const { return built; }
    int WalkableCount() const;
    double LastBuildMilliseconds() const { return lastBuildMs; }

    // --- cells ---
    // Queries read the grid as it was last built (a later change of the fields needs a Rebuild).
    bool InGrid(NavCell c) const { return c.x >= 0 && c.y >= 0 && c.x < cols && c.y < rows; }
    bool IsWalkable(NavCell c) const;  // false off the grid or before the first build
    bool IsWalkableAt(Vec2 world) const { return IsWalkable(CellAt(world)); }
    NavCell CellAt(Vec2 world) const;  // may be off the grid
    Vec2 CellCenter(NavCell c) const;
    // The walkable cell nearest to a world point (by distance to the cell centre); nullopt when no
    // cell is walkable. With `reachableFrom`, only cells that can be walked to from that cell count.
    std::optional<NavCell> NearestWalkable(Vec2 world, std::optional<NavCell> reachableFrom = {}) const;
    // Whether a walk between two walkable cells exists.
    bool Connected(NavCell a, NavCell b) const;
    // Whether a straight walk between two world points stays on walkable cells (supercover: every
    // cell the segment touches, and no diagonal pinch between two blocked cells).
    bool LineOfSight(Vec2 from, Vec2 to) const;

    // Computes a path now (builds the grid first if needed). PathFinder calls this on a later frame.
    Path FindPath(Vec3 from, Vec3 to);

private:
    int Index(NavCell c) const { return c.y * cols + c.x; }
    bool Free(int x, int y) const {
        return x >= 0 && y >= 0 && x < cols && y < rows && walkable[y * cols + x];
    }
    void IndexMovesAndRegions();
    std::vector<NavCell> AStar(NavCell start, NavCell goal) const;
    int Jump(int x, int y, int dx, int dy, int goalIndex) const;
    std::vector<Vec3> Smooth(Vec2 start, const std::vector<NavCell>& cells, Vec2 target) const;

    std::vector<uint8_t> walkable;  // row-major, 1 = walkable
    std::vector<uint8_t> moves;     // row-major: bit d set when the step in direction d is allowed
    std::vector<int> region;        // row-major: cells with the same label reach each other; -1 blocked

    // Search state kept between searches, so a search touches only the cells it visits.
    struct SearchNode {
        float g = 0;
        int parent = -1;
        uint32_t visit = 0;  // == searchStamp: g and parent are from this search
        bool closed = false;
    };
    mutable std::vector<SearchNode> nodes;
    mutable std::vector<std::pair<float, int>> openHeap;
    mutable uint32_t searchStamp = 0;
    // The geometry of the last build.
    int cols = 0, rows = 0;
    Vec2 gridOrigin;
    float cell = 0.1f;
    bool built = false;
    double lastBuildMs = 0;
};

class PathFinder {
public:
    // Asks for a path from `from` to `to`; `callback` gets it on a later frame (at the earliest the
    // next one) as a delayed task owned by `owner`, so it is dropped when the owner is destroyed or
    // its object deactivated. The path is computed on the grid of NavGrid::instance as it is when
    // the answer is due. Returns the task id (Scheduler::Cancel withdraws the request).
    static TaskId RequestPath(Vec3 from, Vec3 to, std::function<void(const Path&)> callback,
                              Component* owner);
};
