// The game without a window: frames at a fixed 60 per second and pictures only when asked for.
// Rendering goes to an offscreen surface through SDL's software renderer, so it needs no display and
// no video subsystem; the same shapes as in the window, pixel for pixel on every machine.
//
// The window size follows each loaded scene's reference resolution (a device turning to the
// scene's orientation) until a size is given, by the constructor or by Resize; from then on it stays.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/backend/PlatformModules.h"
#include "platform/backend/SceneDisplay.h"
#include "platform/core/Engine.h"

class HeadlessBackend {
public:
    struct Config {
        int windowWidth = 0;  // 0 x 0: follow the scene's reference resolution
        int windowHeight = 0;
    };

    // Installs itself and the platform subsystems into the engine; construct it
    // before the first scene starts so that scene sees the right screen.
    HeadlessBackend(Engine& engine, Config config);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Engine& GetEngine() { return engine; }

    // One frame of 1/60 s.
    void RunFrame();
    // Up to `frames` frames, fewer when the game quits; returns how many ran.
    long RunFrames(long frames);
    // Frames until the game quits (maxFrames < 0: no limit); returns how many ran.
    long RunUntilQuit(long maxFrames = -1);

    // Renders the current frame and writes it as a PNG; false (logged, and the reason in `error`)
    // when it cannot. One renderer is kept from shot to shot, so pictures are rasterised once.
    bool Screenshot(const std::string& pngPath, std::string* error = nullptr);

    void Resize(int width, int height);
    int WindowWidth() const;
    int WindowHeight() const;

private:
    bool DrawShot(std::string& error);
    void ReleaseFrame();

    Engine& engine;
    SceneDisplay display;
    PlatformModules modules;
    bool sizeFixed = false;
    SDL_Surface* frame = nullptr;  // the last shot's picture and the renderer that draws it
    SDL_Renderer* renderer = nullptr;
};
