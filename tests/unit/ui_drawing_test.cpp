// The interface drawn through SceneRenderer into a software surface: colours of images (with group
// alpha), the pixels of a label, scroll-view clipping and a world-space canvas sorting among
// sprites. The window is 960 x 540 for a 1920 x 1080 reference, so a reference pixel is half an
// output pixel, and a screen canvas's local point (x, y) is output (480 + x / 2, 270 - y / 2).
#include <gtest/gtest.h>

#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "render_fixture.h"

namespace {

const Color NIGHT{0x1B / 255.0f, 0x24 / 255.0f, 0x40 / 255.0f, 1};
const Color GREEN{0x30 / 255.0f, 0xA4 / 255.0f, 0x6C / 255.0f, 1};
const Color RED{0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1};
const Color BLUE{0x3E / 255.0f, 0x63 / 255.0f, 0xDD / 255.0f, 1};
const Color PAPER{0xFF / 255.0f, 0xF4 / 255.0f, 0xDC / 255.0f, 1};
const Color INK{0x3B / 255.0f, 0x2F / 255.0f, 0x2F / 255.0f, 1};

const char* SQUARE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect width="100" height="100" fill="#FFFFFF"/></svg>)";

bool Close(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Color Over(Color top, float alpha, Color below) {
    return Color::Lerp(below, top, alpha);
}

}  // namespace

class UiDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        WriteFile("art/square.svg", SQUARE_SVG);
        UiSystem::Install(*engine);
        GameObject* camera = engine->CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->backgroundColor = NIGHT;
    }
    void TearDown() override {
        UiSystem::Uninstall(*engine);
        RenderTest::TearDown();
    }

    GameObject* MakeCanvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpace) {
        GameObject* o = engine->CreateObject("Canvas");
        o->AddComponent<Canvas>()->renderMode = mode;
        return o;
    }
    Image* MakeImage(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size, Color colour) {
        GameObject* o = engine->CreateObject(name, parent);
        auto* r = o->AddComponent<RectTransform>();
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        auto* image = o->AddComponent<Image>();
        image->color = colour;
        return image;
    }
    Rgba At(Vec2 local) const {
        return Pixel(static_cast<int>(480 + local.x / 2), static_cast<int>(270 - local.y / 2));
    }
    void Draw() { ASSERT_TRUE(SceneRenderer::DrawToSurface(surface)); }
};

TEST_F(UiDrawingTest, ImagesDrawTheirColourTimesTheirGroupsAlpha) {
    GameObject* canvas = MakeCanvas();
    MakeImage("Flat", canvas, {-500, 0}, {200, 200}, GREEN);
    Image* sprite = MakeImage("Sprite", canvas, {0, 0}, {200, 100}, RED);
    sprite->sprite = Sprite::Get("art/square");
    GameObject* faded = MakeImage("Faded", canvas, {500, 0}, {200, 200}, BLUE)->Object();
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    EXPECT_TRUE(Near(At({-500, 0}), ToRgba(GREEN)));
    EXPECT_TRUE(Near(At({-500, 120}), ToRgba(NIGHT)));  // just outside it
    EXPECT_TRUE(Near(At({0, 40}), ToRgba(RED)));
    EXPECT_TRUE(Near(At({0, 60}), ToRgba(NIGHT)));  // 200 x 100: the sprite fills its rectangle
    EXPECT_TRUE(Near(At({500, 0}), ToRgba(Over(BLUE, 0.5f, NIGHT))));

    // A button that is not interactable draws at 45 %.
    faded->GetComponent<CanvasGroup>()->alpha = 1;
    faded->AddComponent<Button>()->interactable = false;
    Draw();
    EXPECT_TRUE(Near(At({500, 0}), ToRgba(Over(BLUE, 0.45f, NIGHT))));
}

TEST_F(UiDrawingTest, ALabelDrawsItsTextInItsColourWhereItsAlignmentPutsIt) {
    GameObject* canvas = MakeCanvas();
    MakeImage("Panel", canvas, {0, 0}, {1200, 400}, PAPER);
    GameObject* o = engine->CreateObject("Title", canvas);
    auto* r = o->AddComponent<RectTransform>();
    r->sizeDelta = {1200, 400};
    auto* label = o->AddComponent<Label>();
    label->text = "Tricksters";
    label->fontSize = 96;
    label->bold = true;
    label->color = INK;
    label->alignment = TextAnchor::Left;

    // Ink pixels in the left and right halves of the panel.
    const Rgba ink = ToRgba(INK);
    auto inkIn = [&](float x0, float x1) {
        int n = 0;
        for (int y = 270 - 100; y < 270 + 100; ++y)
            for (int x = static_cast<int>(480 + x0 / 2); x < static_cast<int>(480 + x1 / 2); ++x)
                if (Close(Pixel(x, y), ink, 40)) ++n;
        return n;
    };
    Draw();
    int left = inkIn(-600, 0), right = inkIn(0, 600);
    EXPECT_GT(left, 500);
    EXPECT_EQ(right, 0);  // a left-aligned title ten letters long stays in the left half
    EXPECT_TRUE(Near(At({0, 180}), ToRgba(PAPER)));

    label->alignment = TextAnchor::Right;
    Draw();
    EXPECT_EQ(inkIn(-600, 0), 0);
    EXPECT_GT(inkIn(0, 600), 500);

    // Under a mirroring scale the text reads the same (it moves to the mirrored place).
    auto inkMask = [&] {
        std::vector<bool> mask;
        for (int y = 270 - 100; y < 270 + 100; ++y)
            for (int x = 180; x < 780; ++x) mask.push_back(Close(Pixel(x, y), ink, 40));
        return mask;
    };
    label->alignment = TextAnchor::Center;
    Draw();
    std::vector<bool> plain = inkMask();
    o->localScale = {-1, 1, 1};
    Draw();
    EXPECT_EQ(inkMask(), plain);
}

TEST_F(UiDrawingTest, AScrollViewClipsWhatLiesOutsideItsViewport) {
    GameObject* canvas = MakeCanvas();
    Image* view = MakeImage("View", canvas, {0, 0}, {400, 200}, PAPER);
    view->Object()->AddComponent<ScrollRect>();
    MakeImage("Long", view->Object(), {0, 0}, {200, 800}, GREEN);
    Draw();
    EXPECT_TRUE(Near(At({0, 80}), ToRgba(GREEN)));
    EXPECT_TRUE(Near(At({0, 200}), ToRgba(NIGHT)));  // cut at the viewport's edge
    EXPECT_TRUE(Near(At({150, 0}), ToRgba(PAPER)));
}

TEST_F(UiDrawingTest, AWorldCanvasSortsWithSpritesByDrawOrder) {
    GameObject* sprite = engine->CreateObject("Floor");
    auto* renderer = sprite->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Get("art/square");
    renderer->color = RED;
    renderer->sortingOrder = 2;
    GameObject* canvas = MakeCanvas(CanvasRenderMode::WorldSpace);
    canvas->localScale = {0.01f, 0.01f, 1};  // a canvas unit is a reference pixel in the world
    canvas->GetComponent<Canvas>()->sortingOrder = 5;
    MakeImage("Sign", canvas, {0, 0}, {50, 50}, BLUE);
    Draw();
    // The sign is half a world unit across at the world's centre: 25 output pixels.
    EXPECT_TRUE(Near(Pixel(480, 270), ToRgba(BLUE)));
    EXPECT_TRUE(Near(Pixel(480 + 20, 270), ToRgba(RED)));  // the sprite around it
    renderer->sortingOrder = 10;
    Draw();
    EXPECT_TRUE(Near(Pixel(480, 270), ToRgba(RED)));
}

TEST_F(UiDrawingTest, AScreenshotOfASmallCanvas) {
    GameObject* canvas = MakeCanvas();
    MakeImage("Card", canvas, {0, 0}, {1100, 700}, PAPER);
    auto addLabel = [&](const std::string& text, Vec2 at, Vec2 size, int fontSize, bool bold, Color colour) {
        GameObject* o = engine->CreateObject(text.substr(0, 8), canvas);
        auto* r = o->AddComponent<RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        auto* label = o->AddComponent<Label>();
        label->text = text;
        label->fontSize = fontSize;
        label->bold = bold;
        label->color = colour;
        return label;
    };
    addLabel("Where is the cat?", {0, 230}, {1000, 120}, 80, true, INK);
    addLabel("It was under your thumb all along, so look again before you tap.", {0, 60}, {900, 160}, 40,
             false, INK);
    Image* play = MakeImage("Play", canvas, {-220, -200}, {360, 130}, GREEN);
    addLabel("Play", {-220, -200}, {360, 130}, 52, true, {1, 1, 1, 1});
    Image* skip = MakeImage("Skip", canvas, {220, -200}, {360, 130}, RED);
    skip->Object()->AddComponent<Button>()->interactable = false;
    addLabel("Skip", {220, -200}, {360, 130}, 52, true, {1, 1, 1, 1});
    (void)play;
    // A tilted sticker, and a name under a mirroring scale that must still read the right way round.
    Image* sticker = MakeImage("Sticker", canvas, {470, 300}, {220, 90}, {0.96f, 0.72f, 0.18f, 1});
    sticker->Object()->localRotation = -12;
    Label* name = addLabel("Red", {0, 0}, {220, 90}, 48, true, INK);
    name->Object()->SetParent(sticker->Object(), false);
    GameObject* flipped =
        MakeImage("Flipped", canvas, {-470, 300}, {220, 90}, {0.24f, 0.39f, 0.87f, 1})->Object();
    flipped->localScale = {-1, 1, 1};
    addLabel("Blue", {0, 0}, {220, 90}, 48, true, {1, 1, 1, 1})->Object()->SetParent(flipped, false);
    Draw();
    std::string path = SavePng("ui_canvas.png");
    ASSERT_FALSE(path.empty());
    IMG_SavePNG(surface, "/tmp/ui_canvas.png");
    EXPECT_TRUE(Near(At({-220, -150}), ToRgba(GREEN)));
}
