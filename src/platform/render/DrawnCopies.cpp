/*
 * Keeps stretched and tinted copies of textures in one table shared by the whole file, keyed by
 * source, pixel size and tint. Find follows the renderer in use, notes the frame of the request,
 * and makes the copy once the entry's last request and the pixel budget allow it. EndFrame
 * advances the frame count that both Find and its own sweep measure against, so it has to run once
 * per drawn frame. The table has no lock, so calls must not overlap.
 */
#include "platform/render/DrawnCopies.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/render/TextureCache.h"

namespace {

constexpr long FRAMES_KEPT = 60;            // about a second
constexpr long MAX_PIXELS = 4096L * 4096L;  // all copies together: 64 MB at most

struct Key {
    SDL_Texture* source;
    int w, h;
    Uint32 tint;
    bool operator==(const Key&) const = default;
};

// Multiplying before each XOR makes the order count, so sizes such as 64 x 32 and 32 x 64 normally
// hash apart.
struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.source);
        for (Uint32 v : {static_cast<Uint32>(k.w), static_cast<Uint32>(k.h), k.tint}) h = h * 1000003u ^ v;
        return h;
    }
};

struct CopyEntry {
    long lastAsked = 0;
    SDL_Texture* copy = nullptr;
    SDL_Rect seeThrough{};
};

struct State {
    std::unordered_map<Key, CopyEntry, KeyHash> entries;
    uint64_t generation = 0;
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    long frame = 1;
    long pixels = 0;
} state;

void DestroyCopy(CopyEntry& e, const Key& k) {
    if (!e.copy) return;
    // A renderer that has gone took its textures with it.
    if (state.generation == TextureCache::Generation()) SDL_DestroyTexture(e.copy);
    e.copy = nullptr;
    state.pixels -= static_cast<long>(k.w) * k.h;
}

void Clear() {
    for (auto& [k, e] : state.entries) DestroyCopy(e, k);
    state.entries.clear();
    state.pixels = 0;
}

// Follows the renderer in use; copies of another renderer are forgotten, not destroyed.
void Follow(SDL_Renderer* renderer) {
    if (state.renderer == renderer && state.generation == TextureCache::Generation()) return;
    // DestroyCopy compares this with TextureCache's generation. While that is not 0, Clear drops
    // the entries without calling SDL_DestroyTexture on them.
    state.generation = 0;  // the old copies are not ours to destroy any more
    Clear();
    state.renderer = renderer;
    state.generation = TextureCache::Generation();
    SDL_RendererInfo info;
    state.software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The smallest rectangle holding every pixel of the target that is not fully opaque; empty when
// all of them are. Read once, when the copy is made.
SDL_Rect SeeThroughBounds(SDL_Renderer* renderer, int w, int h) {
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    // Reads from the current render target, so the copy must still be bound. If the read fails,
    // the whole copy counts as see-through, which costs blending but still draws correctly.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return {0, 0, w, h};
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const Uint32* row = pixels.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 255) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, 0, 0};
    // Both edges are inclusive, hence the + 1: see-through columns 10 to 19 give a width of 10.
    return {left, top, right - left + 1, bottom - top + 1};
}

SDL_Texture* MakeCopy(SDL_Renderer* renderer, SDL_Texture* source, int w, int h, SDL_Color tint,
                      SDL_Rect& seeThrough) {
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Stretched and tinted straight in, colour and alpha as they are, to be blended when drawn.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    SDL_RenderCopy(renderer, source, nullptr, nullptr);
    seeThrough = SeeThroughBounds(renderer, w, h);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

}  // namespace

namespace DrawnCopies {

SDL_Texture* Find(SDL_Renderer* renderer, SDL_Texture* source, int w, int h, SDL_Color tint,
                  SDL_Rect* seeThrough) {
    if (!renderer || !source || w < 1 || h < 1) return nullptr;
    Follow(renderer);
    if (!state.software) return nullptr;
    Uint32 packed;
    std::memcpy(&packed, &tint, sizeof packed);
    Key key{source, w, h, packed};
    CopyEntry& e = state.entries[key];
    // Has to be read before the next line overwrites lastAsked.
    bool askedLastFrame = e.lastAsked >= state.frame - 1;
    e.lastAsked = state.frame;
    // Eight copies of 1920 x 1080 (16,588,800 pixels) fit in the budget of 16,777,216 and a ninth
    // does not. A refused entry stays without a copy and tries again at later requests.
    if (!e.copy && askedLastFrame && state.pixels + static_cast<long>(w) * h <= MAX_PIXELS) {
        e.copy = MakeCopy(renderer, source, w, h, tint, e.seeThrough);
        if (e.copy) state.pixels += static_cast<long>(w) * h;
    }
    // Without a copy the caller's rectangle is left untouched.
    if (e.copy && seeThrough) *seeThrough = e.seeThrough;
    return e.copy;
}

void EndFrame() {
    ++state.frame;
    if (state.frame % FRAMES_KEPT != 0) return;
    for (auto it = state.entries.begin(); it != state.entries.end();) {
        // The sweep runs every 60th frame. At frame 120 an entry last asked for in frame 59 goes,
        // while one from frame 60 stays until frame 180.
        if (it->second.lastAsked < state.frame - FRAMES_KEPT) {
            DestroyCopy(it->second, it->first);
            it = state.entries.erase(it);
        } else {
            ++it;
        }
    }
}

void Forget(SDL_Texture* source) {
    for (auto it = state.entries.begin(); it != state.entries.end();) {
        // One source can have several entries, one per size and tint, so the whole table is
        // searched. An entry left behind could match a new texture created at the same address.
        if (it->first.source == source) {
            DestroyCopy(it->second, it->first);
            it = state.entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace DrawnCopies
