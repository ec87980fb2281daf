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
    int width = 0, height = 0;       // pixels
};

class TextRender {
public:
    static constexpr const char* FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr size_t CACHE_ENTRIES = 256;
    static constexpr int MAX_PIXEL_SIZE = 512;  // larger sizes are clamped: draw them scaled
    // Text longer than this is not drawn (an error is logged): a screen holds a few hundred
    // characters, and a stray megabyte of text would become a picture of gigabytes.
    static constexpr size_t MAX_TEXT_BYTES = 4096;
    // Nor is text whose picture would have more pixels than this (64 MB), or a side longer than a
    // texture may be.
    static constexpr long long MAX_SURFACE_PIXELS = 4096LL * 4096;
    static constexpr int MAX_SURFACE_SIDE = 16384;

    // `pixelSize` is the font size in window pixels; `wrapWidth` > 0 wraps lines at that many pixels.
    // Text beyond the bounds above renders as nothing and measures 0 x 0.
    static TextTexture Render(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0,
                              TextAlign align = TextAlign::Left);
    // The size the text would take, without needing a renderer. Empty text is one line high and
    // 0 wide.
    static SDL_Point Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0);
    // The height of one line at that size.
    static int LineHeight(int pixelSize);

    static size_t CachedCount();
};
