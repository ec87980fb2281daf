/*
 * Drives the engine with a fixed tick count per frame, so no clock decides how far the game
 * advances. Drawing happens only in Screenshot, which renders into a kept surface and hands it to
 * the PNG writer. Screen holds the window size that both the game and the next shot use.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend/FrameTimeLog.h"
#include "platform/backend/headless/PngFile.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"

HeadlessBackend::HeadlessBackend(Engine& e, Config config) : engine(e), display(e), modules(e) {
    // A scene already running (started before us) sets the screen now; later ones as they load.
    ReferenceResolution r = ReferenceResolutionOf(engine.CurrentScene().settings, engine.CurrentScene().name);
    Screen::SetReferenceResolution(r.width, r.height);
    // Both sides must be above zero: 800 x 0 counts as no size given, and the window goes on
    // following the scenes.
    if (config.windowWidth > 0 && config.windowHeight > 0)
        Resize(config.windowWidth, config.windowHeight);
    else
        Screen::SetWindowSize(r.width, r.height);
    display.onReferenceChanged = [this](ReferenceResolution loaded) {
        // The flag is read at each load, so a Resize made later also stops the following.
        if (!sizeFixed) Screen::SetWindowSize(loaded.width, loaded.height);
    };
}

HeadlessBackend::~HeadlessBackend() {
    ReleaseFrame();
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
    // Quit is tested before each frame, so a game that has already quit runs none, and neither
    // does a limit of 0.
    while (!engine.QuitRequested() && (maxFrames < 0 || ran < maxFrames)) {
        RunFrame();
        ++ran;
    }
    return ran;
}

bool HeadlessBackend::Screenshot(const std::string& pngPath, std::string* error) {
    // The picture is written only if drawing worked, so the reason comes from the step that
    // failed.
    std::string why;
    bool saved = DrawShot(why) && PngFile::Write(frame, pngPath, why);
    if (!saved) Log::Error("screenshot: cannot write ", pngPath, ": ", why);
    if (error) *error = why;
    return saved;
}

bool HeadlessBackend::DrawShot(std::string& error) {
    int w = Screen::WindowWidth(), h = Screen::WindowHeight();
    // Surface and renderer are made anew only when the window size has changed since the last
    // shot.
    if (!frame || frame->w != w || frame->h != h) {
        ReleaseFrame();
        // The format the software renderer blends fastest into.
        frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
        if (!renderer) {
            error = std::string("no picture of ") + std::to_string(w) + " x " + std::to_string(h) + ": " +
                    SDL_GetError();
            ReleaseFrame();
            return false;
        }
    }
    SceneRenderer::DrawFrame(renderer);
    SDL_RenderPresent(renderer);
    return true;
}

void HeadlessBackend::ReleaseFrame() {
    if (renderer) {
        // The order matters: cached textures belong to the renderer, and the renderer draws into
        // the surface, so each goes before what it depends on.
        TextureCache::Release(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (frame) SDL_FreeSurface(frame);
    renderer = nullptr;
    frame = nullptr;
}

void HeadlessBackend::Resize(int width, int height) {
    sizeFixed = true;
    // Zero or negative sides become 1, so a surface of this size can still be made.
    Screen::SetWindowSize(std::max(1, width), std::max(1, height));
}

int HeadlessBackend::WindowWidth() const {
    return Screen::WindowWidth();
}
int HeadlessBackend::WindowHeight() const {
    return Screen::WindowHeight();
}
