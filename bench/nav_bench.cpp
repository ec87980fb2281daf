// Cost of the walkable grid and of path requests on a map the size of the match map: 30 x 20 units
// at 0.1 per cell (300 x 200 cells), outer walls, four rooms joined by doors, a round table,
// furniture and a closet without a door.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PolygonCollider.h"

namespace {

struct Map {
    Engine engine{{"", 0}};
    NavGrid* grid = nullptr;

    Map() {
        Log::SetQuiet(true);
        grid = engine.CreateObject("Map")->AddComponent<NavGrid>();
        grid->origin = {-15, -10};
        grid->cellSize = 0.1f;
        grid->width = 300;
        grid->height = 200;
        grid->agentRadius = 0.25f;
        // Outer walls.
        Box({0, -9.85f}, {30, 0.3f});
        Box({0, 9.85f}, {30, 0.3f});
        Box({-14.85f, 0}, {0.3f, 20});
        Box({14.85f, 0}, {0.3f, 20});
        // A wall down the left third with a door in the middle, one down the right third with a
        // door near the top, and one across the right part with a door.
        Box({-5, -5.5f}, {0.3f, 9});
        Box({-5, 5.5f}, {0.3f, 9});
        Box({5, -2}, {0.3f, 16});
        Box({7.5f, 0}, {5, 0.3f});
        Box({13.5f, 0}, {3, 0.3f});
        // The meeting table and furniture.
        GameObject* table = engine.CreateObject("Table");
        table->AddComponent<CircleCollider>()->radius = 1.4f;
        Box({-10, 6}, {3, 1});
        Box({-10, -6}, {1, 3});
        Box({10, 5}, {2, 2}, 30);
        GameObject* desk = engine.CreateObject("Desk");
        desk->localPosition = {10, -5, 0};
        desk->AddComponent<PolygonCollider>()->points = {{-2, -1},  {2, -1},       {2, 1},
                                                         {1.4f, 1}, {1.4f, -0.4f}, {-2, -0.4f}};
        // A closet without a door.
        Box({-1, 7}, {2.3f, 0.2f});
        Box({-1, 8.9f}, {2.3f, 0.2f});
        Box({-2.1f, 7.95f}, {0.2f, 2.1f});
        Box({0.1f, 7.95f}, {0.2f, 2.1f});
        grid->Rebuild();
    }
    void Box(Vec2 center, Vec2 size, float degrees = 0) {
        GameObject* o = engine.CreateObject("Wall");
        o->localPosition = Vec3(center);
        o->localRotation = degrees;
        o->AddComponent<BoxCollider>()->size = size;
    }
};

Map& TheMap() {
    static std::unique_ptr<Map> map = std::make_unique<Map>();
    return *map;
}

void BM_BuildGrid(benchmark::State& state) {
    Map& map = TheMap();
    for (auto _ : state) {
        map.grid->Rebuild();
        benchmark::DoNotOptimize(map.grid->WalkableCount());
    }
}
BENCHMARK(BM_BuildGrid)->Unit(benchmark::kMillisecond);

// From the far left room, through both doors, to the far right room below the cross wall.
void BM_PathAcrossTheMap(benchmark::State& state) {
    Map& map = TheMap();
    for (auto _ : state) benchmark::DoNotOptimize(map.grid->FindPath({-13, -8, 0}, {13, -8, 0}));
}
BENCHMARK(BM_PathAcrossTheMap)->Unit(benchmark::kMicrosecond);

// A short hop in one room: the common wander step.
void BM_PathInARoom(benchmark::State& state) {
    Map& map = TheMap();
    for (auto _ : state) benchmark::DoNotOptimize(map.grid->FindPath({-3, -3, 0}, {3, 3, 0}));
}
BENCHMARK(BM_PathInARoom)->Unit(benchmark::kMicrosecond);

// Into the closet: answered as empty without a search.
void BM_PathIntoTheClosedCloset(benchmark::State& state) {
    Map& map = TheMap();
    for (auto _ : state) benchmark::DoNotOptimize(map.grid->FindPath({-13, -8, 0}, {-1, 8, 0}));
}
BENCHMARK(BM_PathIntoTheClosedCloset)->Unit(benchmark::kMicrosecond);

// A target inside a wall, moved to the nearest reachable cell first.
void BM_PathIntoAWall(benchmark::State& state) {
    Map& map = TheMap();
    for (auto _ : state) benchmark::DoNotOptimize(map.grid->FindPath({-13, -8, 0}, {5, -2, 0}));
}
BENCHMARK(BM_PathIntoAWall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
