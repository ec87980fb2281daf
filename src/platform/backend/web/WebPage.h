// The page the browser build plays in: the canvas fitted to the browser's window, the store's file
// system copied to the browser's lasting storage after each committed write, and the frame times
// kept where the page can read them. Only the web build has a page; elsewhere this file is empty.
#pragma once

#ifdef __EMSCRIPTEN__

#include <SDL.h>

namespace WebPage {

// Hooks the store's commits to the lasting storage; once, before the first frame.
void Start();

// The canvas for a scene of reference size refWidth x refHeight: the whole window when the window
// has the scene's orientation (portrait puzzles on a phone held upright), else the scene's own
// aspect, centred, with a hint to turn the phone. Sizes in the window's CSS pixels.
struct Box {
    double width = 0;
    double height = 0;
    bool letterboxed = false;
};
Box FitScene(double viewWidth, double viewHeight, int refWidth, int refHeight);

// Applies FitScene to the canvas and SDL's window when the browser's window or the scene's
// orientation changed; answers whether it did.
bool FitCanvas(SDL_Window* window);

// One frame's work in milliseconds, for the page's frame statistics.
void RecordFrameWork(double milliseconds);

}  // namespace WebPage

#endif
