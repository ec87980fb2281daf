// Preparing a hidden scene's textures: frames drawn while preparing make textures a few at a time
// (never none, but in the first frames of a launch, which make none), the rest wait for later frames,
// Prepared() tells when a whole frame had them all, and preparing ends by itself after its frames. Without a
// renderer there is nothing to prepare.
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/TextRender.h"
#include "render_fixture.h"

namespace {

// A picture with enough detail that rasterising it at the largest step is real work.
std::string BusySvg(int seed) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)";
    for (int i = 0; i < 40; ++i)
        svg += "<circle cx=\"" + std::to_string((i * 37 + seed * 11) % 400) + "\" cy=\"" +
               std::to_string((i * 53 + seed * 7) % 400) + "\" r=\"" + std::to_string(20 + i % 30) +
               "\" fill=\"#E5484D\" stroke=\"#1B1B2A\" stroke-width=\"5\" fill-opacity=\"0.6\"/>";
    return svg + "</svg>";
}

}  // namespace

class TexturePreparingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        for (int i = 0; i < PICTURES; ++i) {
            WriteFile("art/busy" + std::to_string(i) + ".svg", BusySvg(i));
            sprites.push_back(Sprite::Get("art/busy" + std::to_string(i)));
            ASSERT_NE(sprites.back(), nullptr);
        }
    }
    void TearDown() override {
        TextureCache::EndPreparing();
        RenderTest::TearDown();
    }
    // One drawn frame that needs every picture at the largest step and a line of text; how many
    // it had.
    int DrawFrame() {
        TextureCache::SetRenderer(renderer);
        int had = 0;
        for (const Sprite* s : sprites) had += s->TextureFor(1024) != nullptr;
        had += TextRender::Render("Ready when you are", 40, false).texture != nullptr;
        return had;
    }

    static constexpr int PICTURES = 5;
    static constexpr int NEEDED = PICTURES + 1;
    std::vector<const Sprite*> sprites;
};

TEST_F(TexturePreparingTest, HiddenFramesMakeTexturesAFewAtATimeUntilAFrameHasThemAll) {
    // With no time to spend, each hidden frame makes exactly its one texture.
    ASSERT_TRUE(TextureCache::BeginPreparing(NEEDED + 5, 0));
    EXPECT_FALSE(TextureCache::Prepared());  // nothing drawn yet
    for (int frame = 1; frame <= NEEDED; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(DrawFrame(), frame);
        EXPECT_EQ(TextureCache::Prepared(), frame == NEEDED);
    }
    TextureCache::EndPreparing();
    EXPECT_EQ(DrawFrame(), NEEDED);  // all kept

    // With the game's budget a frame makes as many as fit, and at least one.
    TextureCache::Release(renderer);
    TextureCache::SetRenderer(renderer);  // a new generation: everything is made again
    ASSERT_TRUE(TextureCache::BeginPreparing(NEEDED + 5));
    int frames = 0, had = 0;
    while (!TextureCache::Prepared() && frames < NEEDED) {
        int before = had;
        had = DrawFrame();
        ++frames;
        EXPECT_GT(had, before);
    }
    EXPECT_TRUE(TextureCache::Prepared());
    EXPECT_EQ(had, NEEDED);
}

TEST_F(TexturePreparingTest, FramesAskedToMakeNothingMakeNothingThenTheMakingGoesOn) {
    // A launch: the first frames show at once, the textures come in the frames after them.
    ASSERT_TRUE(TextureCache::BeginPreparing(NEEDED + 5, 0, 2));
    EXPECT_EQ(DrawFrame(), 0);
    EXPECT_FALSE(TextureCache::Prepared());
    EXPECT_EQ(DrawFrame(), 0);
    for (int had = 1; had <= NEEDED; ++had) EXPECT_EQ(DrawFrame(), had);
    EXPECT_TRUE(TextureCache::Prepared());
}

TEST_F(TexturePreparingTest, OutsidePreparingOneFrameMakesEverything) {
    EXPECT_EQ(DrawFrame(), NEEDED);
}

TEST_F(TexturePreparingTest, PreparingEndsByItselfAfterItsFrames) {
    ASSERT_TRUE(TextureCache::BeginPreparing(2, 0));
    EXPECT_EQ(DrawFrame(), 1);
    EXPECT_EQ(DrawFrame(), 2);
    EXPECT_TRUE(TextureCache::IsPreparing());
    EXPECT_EQ(DrawFrame(), NEEDED);  // the third frame is an ordinary one again
    EXPECT_FALSE(TextureCache::IsPreparing());
}

TEST_F(TexturePreparingTest, WithoutARendererThereIsNothingToPrepare) {
    TextureCache::Release(renderer);
    EXPECT_FALSE(TextureCache::BeginPreparing(30));
    EXPECT_FALSE(TextureCache::IsPreparing());
    TextureCache::SetRenderer(renderer);
}
