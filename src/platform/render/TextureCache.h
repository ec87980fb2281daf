// Textures belong to the SDL renderer that made them, and die with it. The sprites and the text
// cache upload through here, on the one renderer in use, and keep each texture with the generation
// it was made in: once the renderer changes (or is released), every older texture reads as stale and
// is made again from its source on first use. A stale texture is never touched again: its renderer
// owns it and frees it when it is destroyed.
//
// A backend that destroys a renderer calls Release(renderer) first, so that a new renderer that
// happens to get the same address starts clean.
//
// Preparing a hidden scene: making a scene's textures (rasterising its pictures and its text) all in
// its first frame stalls that frame. While the screen is covered (the game's fader is dark), the game
// can ask for the textures to be prepared instead: each drawn frame then makes textures only until a
// small time budget is spent (at least one), leaves the rest out of the picture (nobody sees it), and
// the next frames go on where it stopped. Prepared() says when a whole frame found every texture it
// drew, so the scene can be shown with nothing left to make. A launch asks for its first frames to
// make nothing at all, so that the window shows at once and the making starts after it.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

class TextureCache {
public:
    // The renderer drawn with from now on, set at the start of every drawn frame; a different one
    // than before starts a new generation.
    static void SetRenderer(SDL_Renderer* renderer);
    static SDL_Renderer* Renderer() { return current; }
    // Forgets the renderer (when it is the current one) before it is destroyed.
    static void Release(SDL_Renderer* renderer);
    static uint64_t Generation() { return generation; }

    // A blended, linearly filtered texture of the surface on the current renderer; null without a
    // renderer or when the upload fails (logged).
    static SDL_Texture* Upload(SDL_Surface* surface);

    static constexpr double PREPARING_BUDGET_SECONDS = 0.003;  // of making per frame, under the 8 ms frame

    // Begins preparing a hidden scene's textures for at most `maxFrames` drawn frames (so a caller
    // that goes away never leaves it on); false (and nothing changes) when nothing is drawn
    // (headless), so there is nothing to wait for.
    // `budgetSeconds` is the making each hidden frame may spend (one texture is always made), except
    // in the first `bareFrames` frames, which make none.
    static bool BeginPreparing(int maxFrames, double budgetSeconds = PREPARING_BUDGET_SECONDS,
                               int bareFrames = 0);
    static void EndPreparing();
    static bool IsPreparing() { return preparing; }
    // True once a frame drawn since BeginPreparing found every texture it needed.
    static bool Prepared();

    // Asked by whoever is about to make a texture: false when this frame's budget is spent (the
    // texture is left for a later frame). The Making scope tells the cache how long it took.
    static bool MayMakeTexture();
    class Making {
    public:
        Making();
        ~Making();
        Making(const Making&) = delete;
        Making& operator=(const Making&) = delete;

    private:
        uint64_t started;
    };

private:
    static void StartFrame();

    static inline SDL_Renderer* current = nullptr;
    static inline uint64_t generation = 1;
    static inline bool preparing = false;
    static inline int framesDrawnPreparing = 0;
    static inline int maxPreparingFrames = 0;
    static inline int framesMakingNothing = 0;
    static inline double budget = 0;
    static inline int madeThisFrame = 0;
    static inline int leftThisFrame = 0;
    static inline double spentThisFrame = 0;
};

// One cached texture: valid only in the generation it was made in.
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;
    int width = 0, height = 0;

    SDL_Texture* Get() const {
        return texture && generation == TextureCache::Generation() ? texture : nullptr;
    }
    void Set(SDL_Texture* t, int w, int h);
    // Destroys the texture when it still belongs to the current renderer, and forgets it.
    void Drop();
};
