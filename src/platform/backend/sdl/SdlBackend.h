// The game in a real window: SDL's events become raw input, each loop runs one frame with the real
// time that passed (in whole ticks, the rest carried to the next frame) and draws it.
//
// The window opens hidden (so that whatever needs the renderer can use it while the first scene
// loads) and is shown by Run, sized to the scene's orientation and the display, or to --window.
// After that it can be resized freely; the interface follows the window's aspect.
#pragma once

#include <SDL.h>

#include "platform/backend/PlatformModules.h"
#include "platform/backend/SceneDisplay.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/core/Engine.h"

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

class SdlBackend {
public:
    struct Config {
        int windowWidth = 0;  // 0 x 0: fit the scene's orientation to the display
        int windowHeight = 0;
    };

    // Installs itself and the platform subsystems into the engine.
    SdlBackend(Engine& engine, Config config);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Starts SDL and makes the (hidden) window and its renderer; false, logged, when there is no display.
    bool Open();
    // Shows the window and runs frames until the game quits, or until `maxFrames` frames have run
    // (below 0: no limit; a smoke test of the window); returns the quit code. The desktop's loop is
    // in SdlLoop.cpp; the browser's (backend/web) hands the same steps to the page's frame callback.
    int Run(long maxFrames = -1);

    // The loop's parts. Start shows the window (false: there is nothing to draw with). Step handles
    // the events and, once at least a tick has passed, runs one frame with the time that passed (in
    // whole ticks, the rest carried) and draws it; it answers whether a frame ran.
    bool Start();
    bool Step();
    bool HasVsync() const { return vsync; }

    SDL_Renderer* GetRenderer() const { return renderer; }

    // The window a scene of this reference resolution opens in: 1280 wide for landscape, 960 high
    // for portrait (or `requested`, when given), shrunk to fit within 90 % of the display.
    static WindowSize InitialWindowSize(ReferenceResolution reference, WindowSize requested,
                                        WindowSize display);

private:
    void ShowWindow();
    void PumpEvents();
    void Render();

    Engine& engine;
    Config config;
    SceneDisplay display;
    PlatformModules modules;
    SdlEventTranslator translator;
    bool sdlStarted = false;
    bool vsync = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    double frequency = 1;
    Uint64 lastCounter = 0;
    double carriedTicks = 0;  // the part of a tick not yet played, always below one
};
