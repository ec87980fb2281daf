// Text drawn with the game's one font (it covers Latin and CJK, so mixed lines render in one pass),
// rendered white into cached textures and tinted when drawn.
//
// Textures are kept by (text, pixel size, bold, wrap width, alignment) in a bounded cache that
// drops the least recently used; they belong to the renderer in use (see TextureCache) and are
// rendered again after it changes. A newline always starts a new line; `wrapWidth` > 0 also wraps
// at that many pixels, and `align` places each line of a text of several lines.
#pragma once

#include <cstddef>
#include <string>

#include <SDL2/SDL.h>

enum class TextAlign { Left, Center, Right };

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null for empty text or when the font is missing
    int width = 0, height = 0;        // pixels
};

class TextRender {
public:
    static constexpr const char* FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr size_t CACHE_ENTRIES = 256;
    static constexpr int MAX_PIXEL_SIZE = 512;  // larger sizes are clamped: draw them scaled

    // `pixelSize` is the font size in window pixels; `wrapWidth` > 0 wraps lines at that many pixels.
    static TextTexture Render(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0,
                              TextAlign align = TextAlign::Left);
    // The size the text would take, without needing a renderer. Empty text is one line high and
    // 0 wide.
    static SDL_Point Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0);
    // The height of one line at that size.
    static int LineHeight(int pixelSize);

    static size_t CachedCount();
};
