// Copies of textures at the size and tint they are drawn with, for SDL's software renderer: it
// copies a picture one to one many times faster than it stretches or tints one on the way, so a
// picture drawn the same way frame after frame (a character, a button, a vision mask) is stretched
// and tinted once and then copied.
//
// A copy is made the second frame in a row it is asked for, so a size or a tint that changes every
// frame (a fade, a growing bar) is drawn as it is; a copy that has not been asked for in a second
// is let go, and all of them go when the renderer changes. Hardware renderers scale for free and
// get no copies.
#pragma once

#include <SDL2/SDL.h>

namespace DrawnCopies {

// The copy of `source` at w x h pixels tinted by `tint`, or null when the source is to be drawn as
// it is (the copy is not made yet, or the renderer does not need one). The copy is blended.
// With a copy, `seeThrough` (when given) gets the part of it, in its pixels, outside which every
// pixel is fully opaque (empty when the whole copy is).
SDL_Texture* Find(SDL_Renderer* renderer, SDL_Texture* source, int w, int h, SDL_Color tint,
                  SDL_Rect* seeThrough = nullptr);
// Called once a frame has been drawn.
void EndFrame();
// The texture is about to be destroyed: its copies go with it.
void Forget(SDL_Texture* source);

}  // namespace DrawnCopies
