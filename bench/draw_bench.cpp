// The cost of drawing, apart from the game's own frame: the match drawn at 1920 x 1080 through the
// software renderer as the window and a screenshot draw it, and whole screenshots of the match and
// the home screen as the driver takes them.
// (a shot is one frame drawn and written; the frames between shots are not drawn).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "RunningScene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"

namespace {

constexpr int MATCH = 2;
constexpr int HOME = 0;

using Running = RunningScene;

// One surface and one renderer kept across frames, in the given pixel format.
struct Target {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    explicit Target(Uint32 format)
        : surface(
              SDL_CreateRGBSurfaceWithFormat(0, Screen::WindowWidth(), Screen::WindowHeight(), 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Target() {
        TextureCache::Release(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

}  // namespace

// The match playing and drawn every frame, as in the window, in the frame's own pixel format and in
// the one screenshots used to have.
static void BM_DrawMatchFrame(benchmark::State& state) {
    Running match(MATCH);
    Target target(static_cast<Uint32>(state.range(0)));
    for (auto _ : state) {
        match.backend.RunFrame();
        SceneRenderer::DrawFrame(target.renderer);
        SDL_RenderFlush(target.renderer);
    }
    state.counters["items"] = static_cast<double>(DrawList::Current().Size());
}
BENCHMARK(BM_DrawMatchFrame)
    ->Arg(SDL_PIXELFORMAT_ARGB8888)
    ->Arg(SDL_PIXELFORMAT_RGBA32)
    ->Unit(benchmark::kMillisecond);

// The match's first second: the role card covers the map, which is then not drawn at all.
static void BM_DrawMatchIntro(benchmark::State& state) {
    Running match(MATCH, 20);
    Target target(SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        SceneRenderer::DrawFrame(target.renderer);
        SDL_RenderFlush(target.renderer);
    }
}
BENCHMARK(BM_DrawMatchIntro)->Unit(benchmark::kMillisecond);

static void Screenshots(benchmark::State& state, int scene) {
    Running running(scene);
    std::string path = "/tmp/tricksters-bench/shot.png";
    for (auto _ : state) {
        running.backend.RunFrame();
        if (!running.backend.Screenshot(path)) state.SkipWithError("the screenshot was not written");
    }
}

static void BM_ScreenshotMatch(benchmark::State& state) {
    Screenshots(state, MATCH);
}
BENCHMARK(BM_ScreenshotMatch)->Unit(benchmark::kMillisecond);

static void BM_ScreenshotHome(benchmark::State& state) {
    Screenshots(state, HOME);
}
BENCHMARK(BM_ScreenshotHome)->Unit(benchmark::kMillisecond);
