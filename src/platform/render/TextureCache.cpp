/*
 * Tracks the renderer in use and a generation number, so that a cached texture is live only while
 * its own number matches. SetRenderer opens each drawn frame and resets the per-frame counts.
 * While preparing, a maker asks MayMakeTexture first and then holds a Making, whose count and time
 * decide the next answer.
 */
#include "platform/render/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/DrawnCopies.h"

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
    StartFrame();
    if (renderer == current) return;
    current = renderer;
    ++generation;
}

void TextureCache::Release(SDL_Renderer* renderer) {
    if (renderer != current) return;
    current = nullptr;
    ++generation;
}

SDL_Texture* TextureCache::Upload(SDL_Surface* surface) {
    if (!current || !surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(current, surface);
    if (!texture) {
        Log::Error("render: cannot make a texture of ", surface->w, " x ", surface->h, ": ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void CachedTexture::Set(SDL_Texture* t, int w, int h) {
    Drop();
    texture = t;
    generation = TextureCache::Generation();
    width = w;
    height = h;
}

void CachedTexture::Drop() {
    // Get hides a stale texture: SDL frees it along with its renderer, so destroying it here could
    // free it twice.
    if (SDL_Texture* live = Get()) {
        DrawnCopies::Forget(live);
        SDL_DestroyTexture(live);
    }
    texture = nullptr;
    generation = 0;
    width = height = 0;
}

void TextureCache::StartFrame() {
    // With a limit of 3, frames 1 to 3 prepare and the start of the 4th ends it.
    if (preparing && ++framesDrawnPreparing > maxPreparingFrames) preparing = false;
    madeThisFrame = 0;
    leftThisFrame = 0;
    spentThisFrame = 0;
}

bool TextureCache::BeginPreparing(int maxFrames, double budgetSeconds, int bareFrames) {
    if (!current) return false;
    preparing = true;
    maxPreparingFrames = maxFrames;
    framesMakingNothing = bareFrames;
    budget = budgetSeconds;
    framesDrawnPreparing = 0;
    leftThisFrame = 0;
    return true;
}

void TextureCache::EndPreparing() {
    preparing = false;
}

bool TextureCache::Prepared() {
    return framesDrawnPreparing > 0 && leftThisFrame == 0;
}

bool TextureCache::MayMakeTexture() {
    bool bare = framesDrawnPreparing <= framesMakingNothing;
    // With 2 bare frames, frames 1 and 2 make nothing. From the 3rd, the first texture passes
    // whatever the budget and others pass while the time spent is below it, so the last one may
    // overrun.
    if (!preparing || (!bare && (madeThisFrame == 0 || spentThisFrame < budget))) return true;
    ++leftThisFrame;
    return false;
}

TextureCache::Making::Making() : started(SDL_GetPerformanceCounter()) {}

TextureCache::Making::~Making() {
    ++madeThisFrame;
    spentThisFrame += static_cast<double>(SDL_GetPerformanceCounter() - started) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
}
