// The cost of a frame of the real game: the match in play (ten characters wandering the map), with
// and without drawing it through the software renderer as a headless screenshot does.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "RunningScene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"

namespace {
// A match with ten characters, past its intro.
struct Match : RunningScene {
    Match() : RunningScene(2) {}
};
}  // namespace

static void BM_MatchFrame(benchmark::State& state) {
    Match match;
    for (auto _ : state) match.backend.RunFrame();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

static void BM_MatchFrameDrawn(benchmark::State& state) {
    Match match;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::WindowWidth(), Screen::WindowHeight(),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    for (auto _ : state) {
        match.backend.RunFrame();
        SceneRenderer::DrawToSurface(surface);
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_MatchFrameDrawn)->Unit(benchmark::kMillisecond);

// As the window draws: one renderer kept across frames, so pictures are rasterised once.
static void BM_MatchFrameDrawnKeptRenderer(benchmark::State& state) {
    Match match;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::WindowWidth(), Screen::WindowHeight(),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        match.backend.RunFrame();
        SceneRenderer::DrawFrame(renderer);
    }
    state.counters["items"] = static_cast<double>(DrawList::Current().Size());
    TextureCache::Release(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_MatchFrameDrawnKeptRenderer)->Unit(benchmark::kMillisecond);

// The home screen, drawn the same way, for comparison with the match.
static void BM_HomeFrameDrawnKeptRenderer(benchmark::State& state) {
    Log::SetQuiet(true);
    Store::Open("/tmp/tricksters-bench");
    Engine engine({TRICKSTERS_SOURCE_CONTENT, 7});
    HeadlessBackend backend(engine, {});
    engine.LoadSceneList();
    engine.StartWithScene(0);
    backend.RunFrames(10);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::WindowWidth(), Screen::WindowHeight(),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        backend.RunFrame();
        SceneRenderer::DrawFrame(renderer);
    }
    state.counters["items"] = static_cast<double>(DrawList::Current().Size());
    TextureCache::Release(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Store::Close();
}
BENCHMARK(BM_HomeFrameDrawnKeptRenderer)->Unit(benchmark::kMillisecond);
