/*
 * Turns a string into a texture or a measured size. A request is clamped, looked up by key in a
 * least-recently-used cache and, on a miss, checked against the size bounds, rendered to a surface
 * by SDL_ttf and, for drawing, uploaded through TextureCache. Measuring stops at the surface and
 * stores its size, so it works without a renderer. Both paths share one font handle, whose size
 * and style are set before each use.
 */
#include "platform/render/TextRender.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <list>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"

namespace {

// The pointer from At suits the latest request only: another call changes the size and style of
// the same handle.
class Font {
public:
    // The one font, at a size and weight; null (logged once) when it cannot be opened.
    TTF_Font* At(int pixelSize, bool bold) {
        if (!Open()) return nullptr;
        // SDL_ttf throws away its cached glyphs when the size changes, so the size is remembered
        // and set only when it differs.
        if (pixelSize != size) {
            TTF_SetFontSize(font, pixelSize);
            size = pixelSize;
        }
        int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
        if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
        return font;
    }

private:
    // Opens on first use. A failure is remembered, so later calls return at once without touching
    // the disk or logging again.
    bool Open() {
        if (font) return true;
        if (failed) return false;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::Error("text: cannot start the font library: ", TTF_GetError());
            failed = true;
            return false;
        }
        font = TTF_OpenFont(TextRender::FONT_PATH, 32);
        if (!font) {
            Log::Error("text: cannot open the font ", TextRender::FONT_PATH,
                       " (install fonts-wqy-microhei): ", TTF_GetError());
            failed = true;
            return false;
        }
        size = 32;
        return true;
    }

    TTF_Font* font = nullptr;
    int size = 0;
    bool failed = false;
};

Font& TheFont() {
    static Font font;
    return font;
}

// Zero and negative sizes become 1, and 600 becomes 512. Clamping comes before the key is built,
// so 600 and 512 share an entry.
int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, TextRender::MAX_PIXEL_SIZE);
}

std::string Excerpt(const std::string& text) {
    if (text.size() <= 40) return text;
    std::string excerpt = text.substr(0, 40);
    return excerpt.append("...");
}

// Whether the text's picture stays within the bounds, measured before any pixel is allocated: its
// lines are at most as wide as the whole text on one line (or the wrap width), and there is one
// for every newline and, when it wraps, one for every wrap width of text.
bool FitsSurface(TTF_Font* font, const std::string& text, int pixelSize, int wrapWidth) {
    if (text.size() > TextRender::MAX_TEXT_BYTES) {
        Log::Error("text: \"", Excerpt(text), "\" has ", text.size(), " bytes, more than the ",
                   TextRender::MAX_TEXT_BYTES, " a label draws; it is not drawn");
        return false;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return true;  // the renderer reports it
    long long lines = 1 + std::count(text.begin(), text.end(), '\n');
    long long lineWidth = w;
    // A text 1000 wide wrapped at 300 counts as 300 wide and 5 lines: 1, plus 4 for 1000 / 300
    // rounded up.
    if (wrapWidth > 0 && w > wrapWidth) {
        lineWidth = wrapWidth;
        lines += (w + wrapWidth - 1) / wrapWidth;
    }
    // Computed in long long so that a big product cannot overflow an int. With a line skip of 40,
    // the example gives 300 * 5 * 40 = 60000 pixels.
    long long pixels = lineWidth * lines * TTF_FontLineSkip(font);
    if (pixels <= TextRender::MAX_SURFACE_PIXELS && lineWidth <= TextRender::MAX_SURFACE_SIDE) return true;
    Log::Error("text: \"", Excerpt(text), "\" at ", pixelSize, " px would be a picture of about ", pixels,
               " pixels, more than the ", TextRender::MAX_SURFACE_PIXELS, " allowed; it is not drawn");
    return false;
}

// White text on a transparent surface; null for empty text, without the font or beyond the bounds.
SDL_Surface* RenderSurface(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                           TextAlign align) {
    if (text.empty()) return nullptr;
    TTF_Font* font = TheFont().At(pixelSize, bold);
    if (!font || !FitsSurface(font, text, pixelSize, wrapWidth)) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    // The plain renderer puts everything on one line, so a newline needs the wrapped one even
    // without a wrap width; a width of 0 there breaks at newlines only.
    if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
        s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                           static_cast<Uint32>(std::max(0, wrapWidth)));
    } else {
        s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!s) Log::Warn("text: cannot render \"", text, "\" at ", pixelSize, " px: ", TTF_GetError());
    return s;
}

// The size outlives the texture: after a renderer change the texture is stale but `measured` stays
// true. `key` lets eviction find the index entry from the list.
struct TextEntry {
    std::string key;
    CachedTexture texture;
    int width = 0, height = 0;
    bool measured = false;
    bool refused = false;  // could not be rendered: not tried (nor logged) again every frame
};

// Least recently used first; the map points into the list.
class TextCache {
public:
    TextEntry& Find(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
        // Size 32, bold, wrap 200 and a centred "Hi" give 32b200/1/Hi. The text comes last, so
        // digits or slashes in it cannot be mistaken for another field.
        std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                          std::to_string(static_cast<int>(align)) + "/" + text;
        if (auto it = index.find(key); it != index.end()) {
            // Splicing relinks the node without moving it, so the iterator in the index stays
            // valid.
            entries.splice(entries.end(), entries, it->second);  // now the most recent
            return *it->second;
        }
        // Room is made before the insert, so the new entry is never the one evicted. CachedTexture
        // has no destructor, so its texture is dropped by hand. A reference to an evicted entry
        // dangles.
        while (entries.size() >= TextRender::CACHE_ENTRIES) {
            entries.front().texture.Drop();
            index.erase(entries.front().key);
            entries.pop_front();
        }
        entries.push_back(TextEntry{key, {}, 0, 0, false, false});
        auto last = std::prev(entries.end());
        index.emplace(key, last);
        return *last;
    }
    size_t Size() const { return entries.size(); }

private:
    std::list<TextEntry> entries;
    std::unordered_map<std::string, std::list<TextEntry>::iterator> index;
};

TextCache& Cache() {
    static TextCache cache;
    return cache;
}

}  // namespace

TextTexture TextRender::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                               TextAlign align) {
    if (text.empty()) return {};
    pixelSize = ClampSize(pixelSize);
    TextEntry& e = Cache().Find(text, pixelSize, bold, wrapWidth, align);
    if (SDL_Texture* t = e.texture.Get()) return {t, e.width, e.height};
    // Without a renderer the entry is not marked refused, so the text is tried again once there is
    // one.
    if (e.refused || !TextureCache::Renderer()) return {};
    if (!TextureCache::MayMakeTexture()) return {};  // a hidden frame's budget is spent: later
    // The clock runs until the function returns, so rendering and upload both count against the
    // frame's budget.
    TextureCache::Making making;
    SDL_Surface* surface = RenderSurface(text, pixelSize, bold, wrapWidth, align);
    if (!surface) {
        e.refused = true;
        return {};
    }
    e.width = surface->w;
    e.height = surface->h;
    e.measured = true;
    if (SDL_Texture* t = TextureCache::Upload(surface)) e.texture.Set(t, surface->w, surface->h);
    SDL_FreeSurface(surface);
    return {e.texture.Get(), e.width, e.height};
}

SDL_Point TextRender::Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    pixelSize = ClampSize(pixelSize);
    if (text.empty()) return {0, LineHeight(pixelSize)};
    // Alignment moves lines within the box but never changes its size.
    TextEntry& e = Cache().Find(text, pixelSize, bold, wrapWidth, TextAlign::Left);
    if (e.refused) return {0, 0};
    // Renders the whole text to learn its size and discards the pixels; later calls reuse the
    // stored size while the entry stays cached.
    if (!e.measured) {
        SDL_Surface* surface = RenderSurface(text, pixelSize, bold, wrapWidth, TextAlign::Left);
        if (!surface) {
            e.refused = true;
            return {0, 0};
        }
        e.width = surface->w;
        e.height = surface->h;
        e.measured = true;
        SDL_FreeSurface(surface);
    }
    return {e.width, e.height};
}

int TextRender::LineHeight(int pixelSize) {
    TTF_Font* font = TheFont().At(ClampSize(pixelSize), false);
    return font ? TTF_FontLineSkip(font) : 0;
}

size_t TextRender::CachedCount() {
    return Cache().Size();
}
