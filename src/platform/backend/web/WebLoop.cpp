// The browser's loop: the page's frame callback (requestAnimationFrame) runs one turn of the
// window's loop each time, so the browser paces the game to the display and nothing ever blocks.
#include "platform/backend/sdl/SdlBackend.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "platform/backend/web/WebPage.h"
#include "platform/core/Log.h"

namespace {
struct Loop {
    SdlBackend* backend = nullptr;
    Engine* engine = nullptr;
    SDL_Window* window = nullptr;
    long maxFrames = -1;
    long framesRun = 0;
};
Loop loop;

void Turn(void*) {
    WebPage::FitCanvas(loop.window);
    double start = emscripten_get_now();
    if (loop.backend->Step()) {
        ++loop.framesRun;
        WebPage::RecordFrameWork(emscripten_get_now() - start);
    }
    if (loop.engine->QuitRequested() || (loop.maxFrames >= 0 && loop.framesRun >= loop.maxFrames)) {
        Log::Info("web: the game ended with code ", loop.engine->QuitCode());
        emscripten_cancel_main_loop();
    }
}
}  // namespace

int SdlBackend::Run(long maxFrames) {
    if (!Start()) return 1;
    // The page, not the player, sizes the canvas (WebPage::FitCanvas).
    SDL_SetWindowResizable(window, SDL_FALSE);
    WebPage::Start();
    loop = {this, &engine, window, maxFrames, 0};
    // Never returns: the browser calls Turn from now on, and main's objects stay where they are.
    emscripten_set_main_loop_arg(Turn, nullptr, 0, 1);
    return 0;
}

#endif
