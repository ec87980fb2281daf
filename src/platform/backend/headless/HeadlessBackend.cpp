#include "platform/backend/headless/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/backend/FrameTimeLog.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/SceneRenderer.h"

HeadlessBackend::HeadlessBackend(Engine& e, Config config) : engine(e), display(e), modules(e) {
    // A scene already running (started before us) sets the screen now; later ones as they load.
    ReferenceResolution r = ReferenceResolutionOf(engine.CurrentScene().settings, engine.CurrentScene().name);
    Screen::SetReferenceResolution(r.width, r.height);
    if (config.windowWidth > 0 && config.windowHeight > 0)
        Resize(config.windowWidth, config.windowHeight);
    else
        Screen::SetWindowSize(r.width, r.height);
    display.onReferenceChanged = [this](ReferenceResolution loaded) {
        if (!sizeFixed) Screen::SetWindowSize(loaded.width, loaded.height);
    };
}

HeadlessBackend::~HeadlessBackend() {
}

void HeadlessBackend::RunFrame() {
    FrameTimeLog::Frame timed(engine);
    engine.RunFrame(FRAME_TICKS);
}

long HeadlessBackend::RunFrames(long frames) {
    long ran = 0;
    while (ran < frames && !engine.QuitRequested()) {
        RunFrame();
        ++ran;
    }
    return ran;
}

long HeadlessBackend::RunUntilQuit(long maxFrames) {
    long ran = 0;
    while (!engine.QuitRequested() && (maxFrames < 0 || ran < maxFrames)) {
        RunFrame();
        ++ran;
    }
    return ran;
}

bool HeadlessBackend::Screenshot(const std::string& pngPath) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::WindowWidth(), Screen::WindowHeight(),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("screenshot: no surface of ", Screen::WindowWidth(), " x ", Screen::WindowHeight(), ": ",
                   SDL_GetError());
        return false;
    }
    bool saved = false;
    if (SceneRenderer::DrawToSurface(surface)) {
        saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
        if (!saved) Log::Error("screenshot: cannot write ", pngPath, ": ", IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

void HeadlessBackend::Resize(int width, int height) {
    sizeFixed = true;
    Screen::SetWindowSize(std::max(1, width), std::max(1, height));
}

int HeadlessBackend::WindowWidth() const {
    return Screen::WindowWidth();
}
int HeadlessBackend::WindowHeight() const {
    return Screen::WindowHeight();
}
