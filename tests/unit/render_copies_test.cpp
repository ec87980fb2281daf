// Pictures drawn at another size or with a tint, frame after frame through one kept software
// renderer as the window draws them: once they are drawn through a copy made for that size and
// tint, they look as they did drawn directly, and a tint or a size that changes shows at once.
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "render_fixture.h"

namespace {

const Color NIGHT{0x1B / 255.0f, 0x24 / 255.0f, 0x40 / 255.0f, 1};
const Rgba PURE_RED{255, 0, 0}, PURE_BLUE{0, 0, 255};

// A 2 x 1 picture, red on the left, blue on the right.
const char* HALVES_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <rect width="100" height="100" fill="#FF0000"/><rect x="100" width="100" height="100" fill="#0000FF"/></svg>)";

}  // namespace

class DrawnCopyTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        WriteFile("art/halves.svg", HALVES_SVG);
        GameObject* camera = engine->CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->backgroundColor = NIGHT;
        GameObject* o = engine->CreateObject("Picture");
        o->localScale = {1.7f, 1.7f, 1};  // drawn at a size no raster step has
        sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Get("art/halves");
    }
    void Draw() {
        SceneRenderer::DrawFrame(renderer);
        SDL_RenderPresent(renderer);
    }
    // The picture's left and right halves and the night beside it, in world units.
    std::vector<Rgba> Samples() const {
        std::vector<Rgba> out;
        for (float x : {-1.5f, -0.3f, 0.3f, 1.5f, 1.8f})
            for (float y : {-0.7f, 0.0f, 0.7f, 0.9f}) out.push_back(AtWorld(x, y));
        return out;
    }

    SpriteRenderer* sprite = nullptr;
};

TEST_F(DrawnCopyTest, APictureDrawnFrameAfterFrameLooksAsItDidAtFirst) {
    sprite->color = {1, 1, 1, 0.6f};
    Draw();  // the first frame draws the picture itself
    std::vector<Rgba> first = Samples();
    EXPECT_TRUE(Near(AtWorld(-1, 0), {164, 14, 26}, 3));  // 60 % red over the night
    for (int frame = 0; frame < 3; ++frame) Draw();
    std::vector<Rgba> later = Samples();
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(Near(later[i], first[i], 2)) << "sample " << i;
}

TEST_F(DrawnCopyTest, AChangingTintOrSizeShowsInTheFrameItChanges) {
    for (int frame = 0; frame < 3; ++frame) Draw();
    ASSERT_TRUE(Near(AtWorld(-1, 0), PURE_RED));
    struct Step {
        const char* change;
        Color tint;
        float scale;
        Rgba atLeft;   // world (-1, 0)
        Rgba atRight;  // world (1.6, 0): inside the picture only when it is scaled up enough
    };
    const Rgba night = ToRgba(NIGHT);
    const std::vector<Step> steps = {
        {"tinted green", {0, 1, 0, 1}, 1.7f, {0, 0, 0}, {0, 0, 0}},
        {"back to white", {1, 1, 1, 1}, 1.7f, PURE_RED, PURE_BLUE},
        {"smaller", {1, 1, 1, 1}, 1.0f, PURE_RED, night},
        {"bigger again", {1, 1, 1, 1}, 1.7f, PURE_RED, PURE_BLUE},
    };
    for (const Step& s : steps) {
        sprite->color = s.tint;
        sprite->Object()->localScale = {s.scale, s.scale, 1};
        for (int frame = 0; frame < 3; ++frame) {
            Draw();
            EXPECT_TRUE(Near(AtWorld(-1, 0), s.atLeft)) << s.change << ", frame " << frame;
            EXPECT_TRUE(Near(AtWorld(1.6f, 0), s.atRight)) << s.change << ", frame " << frame;
        }
    }
}
