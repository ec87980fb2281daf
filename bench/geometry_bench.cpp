// Cost of cutting a collider outline into physics pieces, done whenever a polygon collider is built.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/Geometry.h"

namespace {

// 32 points: 64 vertices, every other one reflex, the worst common case for a decorative outline.
std::vector<Vec2> Star64() {
    std::vector<Vec2> points;
    for (int i = 0; i < 64; ++i) {
        float angle = float(i) * 2 * 3.14159265f / 64;
        float r = i % 2 == 0 ? 2.0f : 0.8f;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

void BM_DecomposeStar64(benchmark::State& state) {
    const std::vector<Vec2> star = Star64();
    for (auto _ : state) benchmark::DoNotOptimize(Geometry::DecomposeConvex(star, int(state.range(0))));
}
BENCHMARK(BM_DecomposeStar64)->Arg(3)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
