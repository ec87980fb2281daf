// Sprites by name, loaded on first use and cached for the whole run:
//   "emoji/1f431"    a picture of the pinned emoji set (its code points, as the set names its files)
//   "art/button"     one of our own pictures, content/art/button.svg or .png ("button" alone means
//                    the same; subfolders are allowed: "art/hats/crown")
// A sprite has a native size in world units (100 reference pixels per unit) and hands out textures
// for the SDL renderer in use: SVGs are rasterised in a few size steps and cached, never per frame.
//   emoji        1.28 units square (128 reference pixels: an icon-sized prop at scale 1)
//   our SVGs     their own width and height (or viewBox) in reference pixels
//   PNGs         their pixel size in reference pixels, one texture at full resolution
// The emoji folder is <content>/emoji when the content directory has one (an installed game), or
// else the source tree's node_modules/@twemoji/svg.
#pragma once

#include <array>
#include <string>

#include <SDL2/SDL.h>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/render/TextureCache.h"

class Sprite {
public:
    static constexpr std::array<int, 6> RASTER_STEPS{32, 64, 128, 256, 512, 1024};
    static constexpr float EMOJI_SIZE = 1.28f;  // world units

    std::string name;
    Vec2 nativeSize{1, 1};   // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left

    // A texture good for drawing at about `pixels` window pixels across (the larger side); null
    // when the picture could not be loaded.
    SDL_Texture* TextureFor(float pixels) const;

    // Null (with a logged error, once per name) when there is no such picture or it is broken.
    static const Sprite* Get(const std::string& name);

    // A sprite of a picture received as bytes (a PNG or a JPEG, say from the web): 100 pixels per
    // unit, pivot at its centre. Kept for the whole run, one per distinct picture, so an image that
    // shows it never outlives it. Null, with the reason in `error`, for anything else, for a picture
    // whose header is broken or which is larger than MAX_PICTURE_SIDE pixels either way; nothing
    // else is decoded.
    static constexpr int MAX_PICTURE_SIDE = 2048;
    static const Sprite* FromPicture(const std::string& name, const std::string& bytes, std::string& error);
    // The pixel size a PNG or JPEG states in its header; false when it states none that reads.
    static bool PictureSize(const std::string& bytes, int& width, int& height);

    // The raster size (pixels on the larger side) used for a picture drawn `pixels` across: the
    // smallest step that is at least that, or the largest step.
    static int RasterStep(float pixels);

private:
    enum class Format { Svg, Png, Jpeg };
    Format format = Format::Svg;
    std::string file;
    std::string bytes;  // the file, kept so a new renderer can rasterise again without disk access
    mutable std::array<CachedTexture, RASTER_STEPS.size()> steps;
    mutable CachedTexture whole;  // PNGs
    mutable bool rasterFailed = false;

    friend struct SpriteLoader;
};

// In data a sprite is its name (null or "" for none). A name that does not resolve reads as no
// sprite, with the sprite's own logged error, so a scene with a missing picture still loads.
template <>
struct Codec<const Sprite*> {
    static const char* Name() { return "sprite"; }
    static Json ToJson(const Sprite* const& s, const WriteContext*) {
        return s ? Json(s->name) : Json(nullptr);
    }
    static bool FromJson(const Sprite*& s, const Json& in, const ResolveContext&, std::string& e) {
        if (in.is_null() || (in.is_string() && in.get<std::string>().empty())) {
            s = nullptr;
            return true;
        }
        if (!in.is_string()) {
            e = "expected a sprite name like \"emoji/1f431\" or \"art/button\"";
            return false;
        }
        s = Sprite::Get(in.get<std::string>());
        return true;
    }
    static int Match(const Json& j) { return j.is_string() || j.is_null() ? 2 : 0; }
};
