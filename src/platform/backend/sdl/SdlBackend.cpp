#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend/FrameTimeLog.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"

namespace {
constexpr int LANDSCAPE_WIDTH = 1280;
constexpr int PORTRAIT_HEIGHT = 960;
constexpr double DISPLAY_SHARE = 0.9;
constexpr int MIN_WINDOW = 240;
// A longer stall (a dragged window, a debugger) is not played as one huge frame.
constexpr double MAX_FRAME_SECONDS = 0.1;
}  // namespace

SdlBackend::SdlBackend(Engine& e, Config c) : engine(e), config(c), display(e), modules(e) {
    ReferenceResolution r = ReferenceResolutionOf(engine.CurrentScene().settings, engine.CurrentScene().name);
    Screen::SetReferenceResolution(r.width, r.height);
}

SdlBackend::~SdlBackend() {
    TextureCache::Release(renderer);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (sdlStarted) SDL_Quit();
}

WindowSize SdlBackend::InitialWindowSize(ReferenceResolution reference, WindowSize requested,
                                         WindowSize displaySize) {
    double w, h;
    if (requested.width > 0 && requested.height > 0) {
        w = requested.width;
        h = requested.height;
    } else if (reference.width >= reference.height) {
        w = LANDSCAPE_WIDTH;
        h = LANDSCAPE_WIDTH * static_cast<double>(reference.height) / reference.width;
    } else {
        h = PORTRAIT_HEIGHT;
        w = PORTRAIT_HEIGHT * static_cast<double>(reference.width) / reference.height;
    }
    if (displaySize.width > 0 && displaySize.height > 0) {
        double fit =
            std::min({1.0, DISPLAY_SHARE * displaySize.width / w, DISPLAY_SHARE * displaySize.height / h});
        w *= fit;
        h *= fit;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

bool SdlBackend::Open() {
    // Our input layer builds its own primary pointer from the mouse and the touches, the same as
    // under the driver; SDL must not make up one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The sound starts its own part of SDL when it opens its device: asking again here would only
    // search for a device a second time on a machine that has none.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("sdl: cannot start the video: ", SDL_GetError());
        return false;
    }
    sdlStarted = true;
    // Without a display SDL quietly falls back to drivers that draw nowhere; a window nobody can
    // see is no way to play. They still run when asked for by name (SDL_VIDEODRIVER).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Error("sdl: there is no display to open a window on");
        return false;
    }

    window = SDL_CreateWindow("Tricksters", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, LANDSCAPE_WIDTH,
                              LANDSCAPE_WIDTH * 9 / 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error("sdl: cannot open a window: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, MIN_WINDOW, MIN_WINDOW);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Warn("sdl: no hardware renderer (", SDL_GetError(), "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("sdl: cannot draw into the window: ", SDL_GetError());
        return false;
    }
    // Known to the texture cache before the first scene starts, so that the scene can ask for its
    // textures to be made after the window's first frame.
    TextureCache::SetRenderer(renderer);
    SDL_RendererInfo info;
    vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    return true;
}

void SdlBackend::ShowWindow() {
    WindowSize displaySize;
    SDL_Rect usable;
    int index = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) == 0) displaySize = {usable.w, usable.h};
    WindowSize size = InitialWindowSize({Screen::ReferenceWidth(), Screen::ReferenceHeight()},
                                        {config.windowWidth, config.windowHeight}, displaySize);
    SDL_SetWindowSize(window, size.width, size.height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window);
    int w = size.width, h = size.height;
    SDL_GetWindowSize(window, &w, &h);  // the window manager may have its own idea
    Screen::SetWindowSize(w, h);
}

void SdlBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            engine.Quit(0);
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Screen::SetWindowSize(event.window.data1, event.window.data2);
        if (std::optional<RawInputEvent> raw = translator.Translate(event)) InputQueue::Push(std::move(*raw));
    }
}

void SdlBackend::Render() {
    SceneRenderer::DrawFrame(renderer);
    SDL_RenderPresent(renderer);
}

bool SdlBackend::Start() {
    if (!renderer) return false;
    ShowWindow();
    frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter = SDL_GetPerformanceCounter();
    carriedTicks = 0;
    return true;
}

bool SdlBackend::Step() {
    PumpEvents();
    if (engine.QuitRequested()) return false;
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = std::min(static_cast<double>(now - lastCounter) / frequency, MAX_FRAME_SECONDS);
    lastCounter = now;
    carriedTicks += elapsed * TICKS_PER_SECOND;
    Ticks ticks = static_cast<Ticks>(carriedTicks);
    carriedTicks -= static_cast<double>(ticks);
    if (ticks == 0) return false;
    FrameTimeLog::Frame timed(engine);
    engine.RunFrame(ticks);
    Render();
    return true;
}
