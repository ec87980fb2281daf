// Textures belong to the SDL renderer that made them, and die with it. The sprites and the text
// cache upload through here, on the one renderer in use, and keep each texture with the generation
// it was made in: once the renderer changes (or is released), every older texture reads as stale and
// is made again from its source on first use. A stale texture is never touched again: its renderer
// owns it and frees it when it is destroyed.
//
// A backend that destroys a renderer calls Release(renderer) first, so that a new renderer that
// happens to get the same address starts clean.
#pragma once

#include <cstdint>

#include <SDL2/SDL.h>

class TextureCache {
public:
    // The renderer drawn with from now on; a different one than before starts a new generation.
    static void SetRenderer(SDL_Renderer* renderer);
    static SDL_Renderer* Renderer() { return current; }
    // Forgets the renderer (when it is the current one) before it is destroyed.
    static void Release(SDL_Renderer* renderer);
    static uint64_t Generation() { return generation; }

    // A blended, linearly filtered texture of the surface on the current renderer; null without a
    // renderer or when the upload fails (logged).
    static SDL_Texture* Upload(SDL_Surface* surface);

private:
    static inline SDL_Renderer* current = nullptr;
    static inline uint64_t generation = 1;
};

// One cached texture: valid only in the generation it was made in.
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;
    int width = 0, height = 0;

    SDL_Texture* Get() const { return texture && generation == TextureCache::Generation() ? texture : nullptr; }
    void Set(SDL_Texture* t, int w, int h);
    // Destroys the texture when it still belongs to the current renderer, and forgets it.
    void Drop();
};
