// Sprites by name, loaded on first use and cached for the whole run:
//   "emoji/1f431"    a picture of the pinned emoji set (its code points, as the set names its files)
//   "art/button"     one of our own pictures, content/art/button.svg or .png
// A sprite has a native size in world units (100 reference pixels per unit) and hands out textures
// for the SDL renderer in use: SVGs are rasterised in a few size steps and cached, never per frame.
#pragma once

#include <string>

#include <SDL2/SDL.h>

#include "platform/core/Math.h"

class Sprite {
public:
    std::string name;
    Vec2 nativeSize{1, 1};  // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left

    // A texture good for drawing at about `pixels` window pixels across (the larger side); null
    // when the picture could not be loaded.
    SDL_Texture* TextureFor(float pixels) const;

    // Null (with a logged error, once per name) when there is no such picture or it is broken.
    static const Sprite* Get(const std::string& name);
};
