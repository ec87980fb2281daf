// Sprites from the pinned emoji set, from our own SVGs and from PNGs: names, native sizes, raster
// steps, the cache, textures across renderers, and faults that must not crash.
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Sprite.h"
#include "render_fixture.h"

namespace fs = std::filesystem;

namespace {

// A null texture gives {0, 0}, so a picture that failed to rasterise shows up as a wrong size in
// the caller's check.
SDL_Point SizeOf(SDL_Texture* t) {
    SDL_Point p{0, 0};
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &p.x, &p.y);
    return p;
}

// A picture 300 x 120 reference pixels: wider than high.
const char* WIDE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="120">
  <rect width="300" height="120" rx="20" fill="#30A46C" stroke="#1B1B2A" stroke-width="5"/></svg>)";

}  // namespace

class SpriteTest : public RenderTest {};

TEST_F(SpriteTest, EmojiAndOwnSvgRasteriseAtTheStepOfTheirDrawnSize) {
    const Sprite* cat = Sprite::Get("emoji/1f431");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->name, "emoji/1f431");
    // 128 reference pixels on the longer side: 1.28 world units.
    EXPECT_FLOAT_EQ(cat->nativeSize.x, 1.28f);
    EXPECT_FLOAT_EQ(cat->nativeSize.y, 1.28f);
    EXPECT_EQ(Sprite::Get("emoji/1F431"), cat);  // one picture, one sprite

    WriteFile("art/wide.svg", WIDE_SVG);
    const Sprite* wide = Sprite::Get("art/wide");
    ASSERT_NE(wide, nullptr);
    // The bare name must resolve to the very same object as "art/wide", hence the pointer
    // comparison.
    EXPECT_EQ(Sprite::Get("wide"), wide);
    // 100 reference pixels make one world unit, so 300 x 120 becomes 3.0 x 1.2.
    EXPECT_FLOAT_EQ(wide->nativeSize.x, 3.0f);
    EXPECT_FLOAT_EQ(wide->nativeSize.y, 1.2f);

    struct Case {
        float pixels;
        int step;
    };
    // Steps are powers of two, rounded up from the drawn size and held between 32 and 1024: 32
    // stays 32, 33 goes up to 64, and 5000 stops at 1024.
    for (Case c :
         {Case{1, 32}, Case{32, 32}, Case{33, 64}, Case{200, 256}, Case{700, 1024}, Case{5000, 1024}}) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(Sprite::RasterStep(c.pixels), c.step);
        SDL_Point square = SizeOf(cat->TextureFor(c.pixels));
        EXPECT_EQ(square.x, c.step);
        EXPECT_EQ(square.y, c.step);
        SDL_Point long_ = SizeOf(wide->TextureFor(c.pixels));  // the longer side is the step
        EXPECT_EQ(long_.x, c.step);
        // The height is 120 / 300 = 0.4 of the width. At step 32 that is 12.8, not a whole number,
        // so one pixel of rounding is allowed.
        EXPECT_NEAR(long_.y, c.step * 0.4f, 1.0f);
    }
    // Each step is rasterised once and then handed out again; another step is another texture.
    SDL_Texture* small = cat->TextureFor(50);
    // 50 and 60 both round up to step 64 and share a texture; 100 needs step 128.
    EXPECT_EQ(cat->TextureFor(60), small);
    EXPECT_NE(cat->TextureFor(100), small);
}

TEST_F(SpriteTest, PngsKeepTheirPixelSize) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 100, 50, 255));
    ASSERT_EQ(IMG_SavePNG(picture, (contentDir / "art" / "brick.png").string().c_str()), 0);
    SDL_FreeSurface(picture);

    const Sprite* brick = Sprite::Get("art/brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_FLOAT_EQ(brick->nativeSize.x, 0.4f);
    EXPECT_FLOAT_EQ(brick->nativeSize.y, 0.2f);
    // One size below the picture's 40 pixels and one far above: a PNG has no raster steps, so both
    // give the file's own size.
    for (float pixels : {10.0f, 400.0f}) {
        SDL_Point size = SizeOf(brick->TextureFor(pixels));
        EXPECT_EQ(size.x, 40);
        EXPECT_EQ(size.y, 20);
    }
}

TEST_F(SpriteTest, BrokenAndMissingPicturesAreLoggedOnceAndGiveNoSprite) {
    // Quiet or not, problems must still be recorded, as the loop below counts them.
    Log::SetQuiet(true);
    WriteFile("art/broken.svg", "this is not a picture");
    WriteFile("art/empty.svg", "");
    WriteFile("art/fake.png", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    // After the three bad files and the absent one come names that are wrong in themselves: not
    // hex, beyond the last Unicode code point (10FFFF), climbing out of the folder, empty, and
    // with an empty path segment.
    for (const char* name : {"art/broken", "art/empty", "art/fake", "art/missing", "emoji/nothex",
                             "emoji/10ffff0", "art/../scenes/x", "", "hats//crown"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Sprite::Get(name), nullptr);
        // The repeated lookup is what gives the count of 1 below its meaning: a second failure
        // must add no second message.
        EXPECT_EQ(Sprite::Get(name), nullptr);
        EXPECT_EQ(ProblemsContaining("sprite \"" + std::string(name) + "\""), 1);
    }
}

TEST_F(SpriteTest, ANewRendererGetsItsOwnTextures) {
    const Sprite* cat = Sprite::Get("emoji/1f431");
    ASSERT_NE(cat, nullptr);
    // Fills the cache at step 64 first, so that a texture wrongly kept from the old renderer would
    // turn up in the same request later.
    ASSERT_NE(cat->TextureFor(64), nullptr);

    TextureCache::Release(renderer);
    EXPECT_EQ(cat->TextureFor(64), nullptr);  // no renderer, nothing to draw with

    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* second = SDL_CreateSoftwareRenderer(other);
    TextureCache::SetRenderer(second);
    SDL_Texture* t = cat->TextureFor(64);
    ASSERT_NE(t, nullptr);
    // SDL refuses to copy a texture that belongs to another renderer, so a stale one would fail
    // here.
    EXPECT_EQ(SDL_RenderCopy(second, t, nullptr, nullptr), 0) << SDL_GetError();  // made by this renderer
    // Release comes before the destroy, because SDL frees a renderer's textures along with it and
    // cached pointers would dangle. The surface goes last, since the software renderer draws into
    // it.
    TextureCache::Release(second);
    SDL_DestroyRenderer(second);
    SDL_FreeSurface(other);
    TextureCache::SetRenderer(renderer);
}

// Every picture the game ships must load and rasterise.
TEST(ShippedArt, EveryPictureLoads) {
    // There is no fixture here, so the test sets up its own engine on the source content and its
    // own renderer. Nothing is drawn, so an 8 x 8 target is enough.
    Engine engine(Engine::Config{TRICKSTERS_SOURCE_CONTENT, 0});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    TextureCache::SetRenderer(renderer);
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TRICKSTERS_SOURCE_CONTENT) / "art")) {
        if (entry.path().extension() != ".svg" && entry.path().extension() != ".png") continue;
        // Turns a file path into a sprite name: relative to the art folder, without extension,
        // with forward slashes on every platform. A file hats/crown.svg in there becomes
        // "art/hats/crown".
        std::string name = "art/" + fs::relative(entry.path(), fs::path(TRICKSTERS_SOURCE_CONTENT) / "art")
                                        .replace_extension()
                                        .generic_string();
        SCOPED_TRACE(name);
        const Sprite* sprite = Sprite::Get(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->TextureFor(128), nullptr);
        ++pictures;
    }
    // Without this, a folder with no pictures would pass with nothing checked.
    EXPECT_GT(pictures, 0);
    TextureCache::Release(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
