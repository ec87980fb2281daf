#include "FloorReach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "app/Const.h"
#include "match/AGameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/CircleCollider.h"

namespace {

constexpr float SQRT2 = 1.41421356f;

// The cells of a grid that a walk from any of the points reaches.
std::vector<uint8_t> Reached(const NavGrid& grid, const std::vector<Vec2>& from) {
    std::vector<NavCell> starts;
    for (Vec2 p : from)
        if (std::optional<NavCell> c = grid.NearestWalkable(p)) starts.push_back(*c);
    std::vector<uint8_t> reached(static_cast<size_t>(grid.width) * grid.height, 0);
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            for (NavCell s : starts)
                if (grid.Connected(s, {x, y})) {
                    reached[static_cast<size_t>(y) * grid.width + x] = 1;
                    break;
                }
    return reached;
}

// Where characters start: the controller's seats, placed as the match places them, for a full table.
std::vector<Vec2> Seats(const AGameController& game) {
    std::vector<Vec2> seats;
    const GameObject* parent = game.startingPointsParent.Get();
    int n = parent ? static_cast<int>(parent->ChildCount()) : 0;
    for (int k = 0; k < n; ++k) {
        Vec3 p = parent->TransformPoint(AGameController::SeatPoint(k, n, Const::STARTING_CIRCLE_RADIUS));
        seats.push_back({p.x, p.y});
    }
    return seats;
}

// The radius of the human's solid circle collider, scaled as the physics world sees it; 0 if none.
float HumanRadius(Engine& engine, const std::string& templateName) {
    GameObject* human = engine.Instantiate(templateName, Vec3{0, 0, 0});
    if (!human) return 0;
    float radius = 0;
    for (CircleCollider* c : human->GetComponentsInChildren<CircleCollider>(true)) {
        if (c->isTrigger) continue;
        Vec3 s = c->Object()->LossyScale();
        radius = c->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        break;
    }
    engine.Destroy(human);
    return radius;
}

// A grid of the same cells as `crew` whose cells are floor where the human's collider fits: the
// grid keeps its agent radius plus half a cell's diagonal, so that sum is made the human's radius
// (never less than half the diagonal, which only leaves the human less floor).
NavGrid* HumanGrid(Engine& engine, const NavGrid& crew, float humanRadius) {
    GameObject* o = engine.CreateObject("FloorCheckHumanGrid");
    NavGrid* grid = o->AddComponent<NavGrid>();
    grid->origin = crew.origin;
    grid->cellSize = crew.cellSize;
    grid->width = crew.width;
    grid->height = crew.height;
    grid->obstacleLayers = crew.obstacleLayers;
    grid->agentRadius = std::max(0.0f, humanRadius - crew.cellSize * SQRT2 * 0.5f);
    grid->Rebuild();
    return grid;
}

// Marks the human's floor that lies farther than `reach` from every floor cell of the crew.
std::vector<uint8_t> BeyondCrew(const NavGrid& grid, const std::vector<uint8_t>& human,
                                const std::vector<uint8_t>& crew, float reach) {
    const int w = grid.width, h = grid.height;
    const int window = static_cast<int>(std::ceil(reach / grid.cellSize));
    const float reachCells2 = (reach / grid.cellSize) * (reach / grid.cellSize);
    std::vector<uint8_t> beyond(human.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!human[static_cast<size_t>(y) * w + x]) continue;
            bool near = false;
            for (int dy = -window; dy <= window && !near; ++dy)
                for (int dx = -window; dx <= window && !near; ++dx) {
                    int cx = x + dx, cy = y + dy;
                    near = cx >= 0 && cy >= 0 && cx < w && cy < h &&
                           float(dx * dx + dy * dy) <= reachCells2 && crew[static_cast<size_t>(cy) * w + cx];
                }
            beyond[static_cast<size_t>(y) * w + x] = near ? 0 : 1;
        }
    return beyond;
}

// The 8-connected pieces of the marked cells.
std::vector<UnreachableFloor> Pieces(const NavGrid& grid, std::vector<uint8_t> marked) {
    const int w = grid.width, h = grid.height;
    std::vector<UnreachableFloor> pieces;
    std::vector<NavCell> stack;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (!marked[static_cast<size_t>(y0) * w + x0]) continue;
            UnreachableFloor piece;
            piece.min = piece.max = grid.CellCenter({x0, y0});
            Vec2 sum;
            marked[static_cast<size_t>(y0) * w + x0] = 0;
            stack.push_back({x0, y0});
            while (!stack.empty()) {
                NavCell c = stack.back();
                stack.pop_back();
                Vec2 p = grid.CellCenter(c);
                sum = sum + p;
                piece.min = {std::min(piece.min.x, p.x), std::min(piece.min.y, p.y)};
                piece.max = {std::max(piece.max.x, p.x), std::max(piece.max.y, p.y)};
                ++piece.cells;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = c.x + dx, ny = c.y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        uint8_t& m = marked[static_cast<size_t>(ny) * w + nx];
                        if (!m) continue;
                        m = 0;
                        stack.push_back({nx, ny});
                    }
            }
            piece.centre = sum * (1.0f / static_cast<float>(piece.cells));
            pieces.push_back(piece);
        }
    return pieces;
}

}  // namespace

FloorReach CheckFloorReach(Engine& engine) {
    FloorReach result;
    NavGrid* crew = engine.FindObjectOfType<NavGrid>();
    if (!crew) return result;
    result.hasGrid = true;
    result.crewRadius = crew->agentRadius;
    AGameController* game = engine.FindObjectOfType<AGameController>();
    std::vector<Vec2> seats = game ? Seats(*game) : std::vector<Vec2>{};
    if (seats.empty()) {
        result.error = "a nav grid but no match controller with seats to walk from";
        return result;
    }
    result.humanRadius = HumanRadius(engine, game->playerTemplate);
    if (!(result.humanRadius > 0)) {
        result.error = "the human template '" + game->playerTemplate + "' has no solid circle collider";
        return result;
    }
    crew->Rebuild();
    NavGrid* human = HumanGrid(engine, *crew, result.humanRadius);
    std::vector<uint8_t> crewFloor = Reached(*crew, seats);
    std::vector<uint8_t> humanFloor = Reached(*human, seats);
    // The rim the human has to itself: as wide as the crew's clearance beyond the human's radius,
    // and that much again across a corner, plus a cell for the grid's rounding.
    float clearance = crew->agentRadius + crew->cellSize * SQRT2 * 0.5f;
    float rim = SQRT2 * std::max(0.0f, clearance - result.humanRadius) + crew->cellSize;
    result.unreachable = Pieces(*crew, BeyondCrew(*crew, humanFloor, crewFloor, rim));
    engine.Destroy(human->Object());
    NavGrid::instance = crew;
    return result;
}
