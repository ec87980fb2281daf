// Static batches and the cover of a full-screen panel, drawn through one kept software renderer as
// the window draws: a batch looks like its subtree drawn plainly, follows every change of it (and
// of the camera's scale) with a new picture, and keeps its picture otherwise; a panel over the
// whole output hides only what it really hides.
#include <functional>
#include <optional>

#include "platform/render/SceneRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticBatch.h"
#include "render_fixture.h"

namespace {

const Color NIGHT{0x1B / 255.0f, 0x24 / 255.0f, 0x40 / 255.0f, 1};
const Color RED{0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1};
const Color GREEN{0x30 / 255.0f, 0xA4 / 255.0f, 0x6C / 255.0f, 1};
const Color GOLD{0xF5 / 255.0f, 0xB8 / 255.0f, 0x2E / 255.0f, 1};

// A white square tile of 0.37 units: 18.5 output pixels at this scale, so every other edge between
// tiles falls on half a pixel.
const char* TILE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="37" height="37">
  <rect width="37" height="37" fill="#FFFFFF"/></svg>)";

Rgba Mix(Color over, float alpha, Color under) {
    return ToRgba({over.r * alpha + under.r * (1 - alpha), over.g * alpha + under.g * (1 - alpha),
                   over.b * alpha + under.b * (1 - alpha), 1});
}

}  // namespace

class StaticDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        WriteFile("art/tile.svg", TILE_SVG);
        cameraObject = engine->CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = NIGHT;
        floor = engine->CreateObject("Floor");
    }
    void TearDown() override {
        for (int id : passes) SceneRenderer::RemovePass(id);
        RenderTest::TearDown();
    }

    ShapeRenderer* AddBox(const std::string& name, Vec3 position, Vec2 size, Color colour, int order,
                          GameObject* parent) {
        GameObject* o = engine->CreateObject(name, parent);
        o->localPosition = position;
        auto* s = o->AddComponent<ShapeRenderer>();
        s->size = size;
        s->color = colour;
        s->outlineWidth = 0;
        s->sortingOrder = order;
        return s;
    }
    // As the window draws: the same renderer every frame.
    void Draw() {
        SceneRenderer::DrawFrame(renderer);
        SDL_RenderPresent(renderer);
    }
    // A full-screen flat quad on the interface layer above the world.
    void AddPanel(Color colour, float widthShare = 1) {
        passes.push_back(SceneRenderer::AddPass([colour, widthShare](DrawList& list) {
            const Vec2 corners[4] = {
                {0, 0}, {WIDTH * widthShare, 0}, {WIDTH * widthShare, HEIGHT}, {0, HEIGHT}};
            list.AddQuad(1, 0, nullptr, corners, {0, 0, 1, 1}, colour);
        }));
    }

    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* floor = nullptr;
    std::vector<int> passes;
};

TEST_F(StaticDrawTest, ABatchLooksLikeItsSubtreeDrawnPlainly) {
    // Draw orders inside the subtree hold in the picture: the gold box lies on the red one.
    AddBox("Red", {-2, 0}, {3, 3}, RED, 1, floor);
    AddBox("Gold", {-1.5f, 0}, {1, 1}, GOLD, 2, floor);
    AddBox("Half", {2, 1}, {2, 1}, {GREEN.r, GREEN.g, GREEN.b, 0.5f}, 1, floor);
    const std::vector<std::pair<float, float>> points = {{-3, 1}, {-1.5f, 0}, {-1, -1},
                                                         {2, 1},  {4, 3},     {0, 0}};
    Draw();
    std::vector<Rgba> plain;
    for (auto [x, y] : points) plain.push_back(AtWorld(x, y));

    auto* batch = floor->AddComponent<StaticBatch>();
    Draw();
    EXPECT_EQ(batch->BakeCount(), 1);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(Near(AtWorld(points[i].first, points[i].second), plain[i], 2))
            << "at " << points[i].first << ", " << points[i].second;
    EXPECT_TRUE(Near(AtWorld(2, 1), Mix(GREEN, 0.5f, NIGHT), 3));  // see-through stays see-through
}

TEST_F(StaticDrawTest, ABakedTiledFloorHasNoSeamsAndNoMissingTiles) {
    GameObject* tiles = engine->CreateObject("Tiles", floor);
    auto* r = tiles->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Get("art/tile");
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {6, 4};
    floor->AddComponent<StaticBatch>();
    Draw();
    // Every output pixel of the floor, one pixel in from its edge, is the tiles' white.
    int open = 0;
    for (int y = HEIGHT / 2 - 100 + 1; y < HEIGHT / 2 + 100 - 1; ++y)
        for (int x = WIDTH / 2 - 150 + 1; x < WIDTH / 2 + 150 - 1; ++x)
            if (!Near(Pixel(x, y), {255, 255, 255}, 8)) ++open;
    EXPECT_EQ(open, 0);
}

// A subtree taller than the output, with boxes lying across many rows of its picture, still looks
// pixel for pixel like its subtree drawn plainly, whatever part of the picture a row falls in.
TEST_F(StaticDrawTest, ATallBatchLooksLikeItsSubtreeDrawnPlainlyAllOver) {
    AddBox("Wall", {-3, 0}, {4, 14}, RED, 1, floor);
    AddBox("Beam", {0, 0}, {12, 1}, GOLD, 1, floor);
    for (int i = 0; i < 7; ++i)  // one box every 1.5 units down the wall
        AddBox("Step" + std::to_string(i), {-3, 4.5f - 1.5f * i}, {2, 1}, GOLD, 2, floor);
    AddBox("Glass", {3, -1}, {2, 9}, {GREEN.r, GREEN.g, GREEN.b, 0.5f}, 3, floor);
    Draw();
    std::vector<Rgba> plain;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) plain.push_back(Pixel(x, y));

    auto* batch = floor->AddComponent<StaticBatch>();
    Draw();
    ASSERT_EQ(batch->BakeCount(), 1);
    int off = 0, firstOffRow = -1;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (!Near(Pixel(x, y), plain[static_cast<size_t>(y) * WIDTH + x], 3)) {
                if (firstOffRow < 0) firstOffRow = y;
                ++off;
            }
    EXPECT_EQ(off, 0) << "first in row " << firstOffRow;
}

// Each change to the subtree, or to the camera's scale, shows in the next frame through a new
// picture; moving the camera alone only moves the picture.
TEST_F(StaticDrawTest, TheBatchBakesAgainExactlyWhenWhatItDrawsChanges) {
    struct Case {
        const char* change;
        std::function<void(ShapeRenderer&, Camera&)> apply;
        bool bakesAgain;
        std::optional<Vec2> nowRed;  // a world point red after the change
        Vec2 notRed;                 // and one that is not
    };
    const std::vector<Case> cases = {
        {"nothing", [](ShapeRenderer&, Camera&) {}, false, Vec2{0, 0}, {3, 0}},
        {"the box moves",
         [](ShapeRenderer& s, Camera&) {
             s.Object()->localPosition = {3, 0};
         },
         true,
         Vec2{3, 0},
         {0, 0}},
        {"the box hides",
         [](ShapeRenderer& s, Camera&) { s.Object()->SetActive(false); },
         true,
         std::nullopt,
         {0, 0}},
        {"the box turns gold", [](ShapeRenderer& s, Camera&) { s.color = GOLD; }, true, std::nullopt, {0, 0}},
        {"the box grows",
         [](ShapeRenderer& s, Camera&) {
             s.size = {7, 1};
         },
         true,
         Vec2{3, 0},
         {0, 0.8f}},
        {"the camera zooms out",
         [](ShapeRenderer&, Camera& c) { c.orthographicSize = 10.8f; },
         true,
         Vec2{0, 0.9f},
         {0, 1.2f}},
        {"the camera moves",
         [](ShapeRenderer&, Camera& c) {
             c.Object()->localPosition = {-3, 0};
         },
         false,
         Vec2{0, 0},
         {3, 0}},
    };
    floor->SetActive(false);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        GameObject* group = engine->CreateObject("Group" + std::to_string(i));
        AddBox("Still", {-6, -3}, {1, 1}, GOLD, 0, group);  // what stays when the box goes
        GameObject* box = engine->CreateObject("Box", group);
        auto* shape = box->AddComponent<ShapeRenderer>();
        shape->size = {2, 2};
        shape->color = RED;
        shape->outlineWidth = 0;
        cameraObject->localPosition = {};
        camera->orthographicSize = 5.4f;
        auto* batch = group->AddComponent<StaticBatch>();
        Draw();
        Draw();
        ASSERT_EQ(batch->BakeCount(), 1) << c.change;
        ASSERT_TRUE(Near(AtWorld(0, 0), ToRgba(RED))) << c.change;

        c.apply(*shape, *camera);
        Draw();
        EXPECT_EQ(batch->BakeCount(), c.bakesAgain ? 2 : 1) << c.change;
        auto at = [&](Vec2 world) {  // through the camera as it now is
            Vec2 screen = camera->WorldToScreen({world.x, world.y}) * (HEIGHT / 1080.0f);
            return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
        };
        if (c.nowRed) {
            EXPECT_TRUE(Near(at(*c.nowRed), ToRgba(RED))) << c.change;
        }
        EXPECT_FALSE(Near(at(c.notRed), ToRgba(RED))) << c.change;
        group->SetActive(false);
    }
}

// A panel over the whole output leaves nothing of the world to see; anything less than that
// (see-through, or not covering all of it) must leave the world as it is.
TEST_F(StaticDrawTest, AFullScreenPanelHidesOnlyWhatIsReallyUnderIt) {
    AddBox("Red", {0, 0}, {2, 2}, RED, 0, floor);
    struct Case {
        const char* panel;
        Color colour;
        float widthShare;
        Rgba atBox;        // the world point (0, 0), under the panel or beside it
        Rgba atRightEdge;  // the output's right edge, away from the box
    };
    const Color GREEN_HALF{GREEN.r, GREEN.g, GREEN.b, 0.5f};
    const std::vector<Case> cases = {
        {"opaque over everything", GREEN, 1, ToRgba(GREEN), ToRgba(GREEN)},
        {"half see-through over everything", GREEN_HALF, 1, Mix(GREEN, 0.5f, RED), Mix(GREEN, 0.5f, NIGHT)},
        {"opaque over the left third", GREEN, 1.0f / 3, ToRgba(RED), ToRgba(NIGHT)},
    };
    for (const Case& c : cases) {
        AddPanel(c.colour, c.widthShare);
        Draw();
        EXPECT_TRUE(Near(AtWorld(0, 0), c.atBox)) << c.panel;
        EXPECT_TRUE(Near(Pixel(WIDTH - 2, HEIGHT / 2), c.atRightEdge)) << c.panel;
        SceneRenderer::RemovePass(passes.back());
        passes.pop_back();
    }
}

// The cover hides what lies under it, never what is drawn over it: an opaque backdrop filling the
// output at the bottom of the world leaves the world above it in view.
TEST_F(StaticDrawTest, AnOpaqueBackdropHidesNothingDrawnAboveIt) {
    AddBox("Backdrop", {0, 0}, {100, 100}, GOLD, -10, nullptr);
    AddBox("Red", {0, 0}, {2, 2}, RED, 0, floor);
    AddPanel(GREEN, 1.0f / 3);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), ToRgba(RED)));
    EXPECT_TRUE(Near(Pixel(WIDTH - 2, HEIGHT / 2), ToRgba(GOLD)));
    EXPECT_TRUE(Near(Pixel(2, HEIGHT / 2), ToRgba(GREEN)));
}
