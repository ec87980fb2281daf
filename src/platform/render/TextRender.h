// Text drawn with the game's one font (it covers Latin and CJK, so mixed lines render in one pass),
// rendered white into cached textures and tinted when drawn.
#pragma once

#include <string>

#include <SDL2/SDL.h>

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null for empty text or when the font is missing
    int width = 0, height = 0;        // pixels
};

class TextRender {
public:
    // `pixelSize` is the font size in window pixels; `wrapWidth` > 0 wraps lines at that many pixels.
    static TextTexture Render(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0);
    // The size the text would take, without rendering it.
    static SDL_Point Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0);
};
