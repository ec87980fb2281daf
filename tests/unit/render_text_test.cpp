// The text cache: one texture per (text, size, weight, wrap, alignment), sizes that agree with
// what is drawn, a bound on what it keeps, and textures that follow the renderer.
#include <string>

#include "platform/render/TextRender.h"
#include "render_fixture.h"

class TextRenderTest : public RenderTest {};

TEST_F(TextRenderTest, TheSameKeyGivesTheSameTextureAndEveryPartOfTheKeyCounts) {
    TextTexture plain = TextRender::Render("Red was not内鬼", 36, false);
    ASSERT_NE(plain.texture, nullptr);
    EXPECT_EQ(TextRender::Render("Red was not内鬼", 36, false).texture, plain.texture);

    SDL_Point measured = TextRender::Measure("Red was not内鬼", 36, false);
    EXPECT_EQ(measured.x, plain.width);
    EXPECT_EQ(measured.y, plain.height);

    struct Variant {
        const char* what;
        TextTexture t;
    };
    for (const Variant& v : {Variant{"bold", TextRender::Render("Red was not内鬼", 36, true)},
                             Variant{"size", TextRender::Render("Red was not内鬼", 48, false)},
                             Variant{"wrap", TextRender::Render("Red was not内鬼", 36, false, 120)},
                             Variant{"text", TextRender::Render("Red was not", 36, false)}}) {
        SCOPED_TRACE(v.what);
        ASSERT_NE(v.t.texture, nullptr);
        EXPECT_NE(v.t.texture, plain.texture);
    }
    // Wrapping and newlines make more lines; alignment keeps the box.
    TextTexture wrapped = TextRender::Render("Red was not内鬼", 36, false, 120);
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GE(wrapped.height, 2 * TextRender::LineHeight(36) - 2);
    TextTexture lines = TextRender::Render("one\ntwo", 36, false, 0, TextAlign::Center);
    EXPECT_GE(lines.height, 2 * TextRender::LineHeight(36) - 2);
    EXPECT_EQ(TextRender::Measure("one\ntwo", 36, false).y, lines.height);

    EXPECT_EQ(TextRender::Render("", 36, false).texture, nullptr);
    EXPECT_EQ(TextRender::Measure("", 36, false).x, 0);
    EXPECT_GT(TextRender::Measure("", 36, false).y, 0);  // an empty field is still a line high
}

TEST_F(TextRenderTest, TheCacheStaysBoundedAndKeepsWhatIsInUse) {
    TextTexture keep = TextRender::Render("keep me", 40, true);
    ASSERT_NE(keep.texture, nullptr);
    for (size_t i = 0; i < TextRender::CACHE_ENTRIES + 40; ++i) {
        TextRender::Render("line " + std::to_string(i), 30, false);
        EXPECT_EQ(TextRender::Render("keep me", 40, true).texture, keep.texture);  // used every frame
        ASSERT_LE(TextRender::CachedCount(), TextRender::CACHE_ENTRIES);
    }
    EXPECT_EQ(TextRender::CachedCount(), TextRender::CACHE_ENTRIES);
    // The kept texture is alive: the renderer still draws it.
    EXPECT_EQ(SDL_RenderCopy(renderer, keep.texture, nullptr, nullptr), 0) << SDL_GetError();
}

TEST_F(TextRenderTest, TexturesAreMadeAgainForANewRenderer) {
    ASSERT_NE(TextRender::Render("again", 32, false).texture, nullptr);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 200, 60, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* second = SDL_CreateSoftwareRenderer(other);
    TextureCache::SetRenderer(second);
    TextTexture t = TextRender::Render("again", 32, false);
    ASSERT_NE(t.texture, nullptr);
    EXPECT_EQ(SDL_RenderCopy(second, t.texture, nullptr, nullptr), 0) << SDL_GetError();
    TextureCache::Release(second);
    EXPECT_EQ(TextRender::Render("again", 32, false).texture, nullptr);  // no renderer
    SDL_DestroyRenderer(second);
    SDL_FreeSurface(other);
    TextureCache::SetRenderer(renderer);
}
