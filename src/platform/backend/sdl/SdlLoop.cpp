// The desktop's loop: as fast as the display's refresh lets it, or about 60 frames per second.
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/time/Time.h"

int SdlBackend::Run(long maxFrames) {
    if (!Start()) return 1;
    long framesRun = 0;
    while (!engine.QuitRequested() && (maxFrames < 0 || framesRun < maxFrames)) {
        Uint64 start = SDL_GetPerformanceCounter();
        if (!Step()) {
            if (!engine.QuitRequested()) SDL_Delay(1);  // not yet a whole tick
            continue;
        }
        ++framesRun;
        if (!vsync) {
            // Without vsync nothing paces the loop: keep to about 60 frames per second.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            double frame = TicksToSeconds(FRAME_TICKS);
            if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
        }
    }
    return engine.QuitCode();
}
