// Frames drawn through SceneRenderer into a surface: sprites, shapes and world text in draw order,
// through their transforms and the camera, materials shared between renderers, tiling, flips, the
// interface's passes, and the colour, alpha and size tweens.
#include <filesystem>

#include "platform/render/Material.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "render_fixture.h"

namespace {

// The same colour as the "#1B2440" backgrounds in the scene files below, so one constant serves
// for cameras made in code and loaded ones. Dividing bytes by 255 lets ToRgba round back to the
// exact bytes.
const Color NIGHT{0x1B / 255.0f, 0x24 / 255.0f, 0x40 / 255.0f, 1};
const Color RED{0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1};
const Color GREEN{0x30 / 255.0f, 0xA4 / 255.0f, 0x6C / 255.0f, 1};
const Color GOLD{0xF5 / 255.0f, 0xB8 / 255.0f, 0x2E / 255.0f, 1};
// ToRgba makes this (20, 20, 31). Its blue is 33 below the night's 64, which lets the outline
// check tell the two dark colours apart.
const Color INK{0.08f, 0.08f, 0.12f, 1};
const Rgba PURE_RED{255, 0, 0}, PURE_BLUE{0, 0, 255};

// A white square of one unit, to be tinted; and a 2 x 1 picture, red on the left, blue on the right.
const char* SQUARE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect width="100" height="100" fill="#FFFFFF"/></svg>)";
const char* HALVES_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <rect width="100" height="100" fill="#FF0000"/><rect x="100" width="100" height="100" fill="#0000FF"/></svg>)";

}  // namespace

class SceneRenderTest : public RenderTest {
protected:
    // The base set-up comes first because it makes the art directory these files go into.
    void SetUp() override {
        RenderTest::SetUp();
        WriteFile("art/square.svg", SQUARE_SVG);
        WriteFile("art/halves.svg", HALVES_SVG);
        WriteFile("materials.json", R"({"materials": [
            {"name": "Teal", "Color_A3840B17": "#29C4D6"},
            {"name": "Plain", "Color_A3840B17": "#FFFFFF", "Color_Rim": "#102030"}]})");
    }
    void TearDown() override {
        // Passes are registered with SceneRenderer itself, not with this fixture's engine, so one
        // left behind would go on drawing in later tests.
        for (int id : passes) SceneRenderer::RemovePass(id);
        RenderTest::TearDown();
    }

    // AtWorld assumes a camera at the origin. With the camera elsewhere, subtract its position
    // from a world point before sampling: with the camera at x = 10, an object at 11.5 is read at
    // 1.5.
    GameObject* AddCamera(Vec3 position = {}) {
        GameObject* o = engine->CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->localPosition = position;
        o->AddComponent<Camera>()->backgroundColor = NIGHT;
        return o;
    }
    // Returns the renderer, whose Object() leads to the transform. Without a parent the object is
    // a root, found by path as "/" and its name.
    SpriteRenderer* AddSprite(const std::string& name, const char* sprite, Vec3 position, Color colour,
                              int order, GameObject* parent = nullptr) {
        GameObject* o = engine->CreateObject(name, parent);
        o->localPosition = position;
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Get(sprite);
        r->color = colour;
        r->sortingOrder = order;
        return r;
    }
    // Draws into the surface that Pixel and AtWorld read, so samples show the last Draw and not
    // later changes to the scene. The assertion sits in a helper: a failure ends Draw but not the
    // test that called it.
    void Draw() { ASSERT_TRUE(SceneRenderer::DrawToSurface(surface)); }

    std::vector<int> passes;
};

TEST_F(SceneRenderTest, SpritesShapesAndTextSortByDrawOrderWhateverTheirKind) {
    // Seen from here, Top covers x -0.5 to 0.5, Middle -0.5 to 1.5, Bottom 1 to 2, Later -2.5 to
    // -1.5 and Equal -2.1 to -1.1. The samples below fall in the overlaps and just outside them.
    AddCamera({10, 0});  // the camera's position is the view's centre
    // In scene order: a sprite on top of a shape on top of a sprite.
    AddSprite("Top", "art/square", {10, 0}, RED, 3);
    GameObject* shapeObject = engine->CreateObject("Middle");
    shapeObject->localPosition = {10.5f, 0};
    auto* shape = shapeObject->AddComponent<ShapeRenderer>();
    shape->size = {2, 2};
    shape->color = GREEN;
    shape->outlineColor = INK;
    shape->outlineWidth = 0.1f;
    shape->sortingOrder = 2;
    AddSprite("Bottom", "art/square", {11.5f, 0}, GOLD, 1);
    AddSprite("Later", "art/square", {8, 0}, GOLD, 0);
    AddSprite("Equal", "art/square", {8.4f, 0}, RED, 0);  // equal orders: scene order, later on top
    Draw();

    EXPECT_TRUE(Near(AtWorld(0, 0), ToRgba(RED)));         // the top sprite over the shape
    EXPECT_TRUE(Near(AtWorld(0.7f, 0), ToRgba(GREEN)));    // the shape's fill
    EXPECT_TRUE(Near(AtWorld(1.3f, 0), ToRgba(GREEN)));    // the shape over the bottom sprite
    EXPECT_TRUE(Near(AtWorld(1.8f, 0), ToRgba(GOLD)));     // the bottom sprite beyond the shape
    // The shape reaches up to y = 1 and its outline is 0.1 wide, so 0.97 lies within the line. The
    // top sprite ends at 0.5 and does not cover this point.
    EXPECT_TRUE(Near(AtWorld(0.5f, 0.97f), ToRgba(INK)));  // the shape's outline, inside its edge
    EXPECT_TRUE(Near(AtWorld(-1.9f, 0), ToRgba(RED)));     // equal orders overlap in scene order
    EXPECT_TRUE(Near(AtWorld(-2.4f, 0), ToRgba(GOLD)));
    EXPECT_TRUE(Near(AtWorld(0, 1.5f), ToRgba(NIGHT)));  // the background
    EXPECT_TRUE(Near(Pixel(2, 2), ToRgba(NIGHT)));

    // Hidden objects and disabled renderers are not drawn.
    engine->FindByPath("/Top")->SetActive(false);
    // Two ways of not drawing: Top's whole object is inactive, while here only the renderer is
    // off. With both gone the centre shows the background, and Bottom comes into view at 1.3,
    // where the shape had covered it.
    shape->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), ToRgba(NIGHT)));
    EXPECT_TRUE(Near(AtWorld(1.3f, 0), ToRgba(GOLD)));

    // Between frames the scene changes: what shows again, what is new and what is gone is drawn so.
    engine->FindByPath("/Top")->SetActive(true);
    // World x 13 is 3 in the view, clear of the other pieces, so this sample depends on the new
    // sprite alone.
    SpriteRenderer* added = AddSprite("Added", "art/square", {13, 0}, RED, 0);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), ToRgba(RED)));
    EXPECT_TRUE(Near(AtWorld(3, 0), ToRgba(RED)));
    engine->Destroy(added->Object());
    // The frame lets the destruction take effect before the next drawing.
    engine->RunFrame();
    Draw();
    EXPECT_TRUE(Near(AtWorld(3, 0), ToRgba(NIGHT)));
}

// A names its picture with the folder and B without it; both are expected to find the same file. B
// also states the white colour that A leaves to the default, and the two must look alike.
TEST_F(SceneRenderTest, AMaterialColourChangeShowsInTheNextFrameOnEveryRendererThatUsesIt) {
    // Loaded from a scene file: sprites and materials by name.
    WriteFile("scenes/s.json", R"({"name": "S", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#1B2440"}]},
        {"name": "A", "position": [-1, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/square", "material": "Teal"}]},
        {"name": "B", "position": [1, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "square", "material": "Teal",
                                                            "color": [1, 1, 1, 1]}]},
        {"name": "C", "position": [3, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/square", "material": "Plain",
                                                            "color": "#E5484D"}]}]})");
    WriteSceneList({"scenes/s.json"});
    // The index refers to the scene list, so both the scene file and the list have to be written
    // before this.
    ASSERT_TRUE(engine->StartWithScene(0));
    Draw();
    const Rgba teal{0x29, 0xC4, 0xD6};
    EXPECT_TRUE(Near(AtWorld(-1, 0), teal));
    EXPECT_TRUE(Near(AtWorld(1, 0), teal));
    EXPECT_TRUE(Near(AtWorld(3, 0), ToRgba(RED)));  // a white material leaves the renderer's colour

    Material* material = Material::Get("Teal");
    ASSERT_NE(material, nullptr);
    // The renderer points at the same object that Get returns. That sharing is why a single
    // SetColor recolours A and B without touching either renderer.
    EXPECT_EQ(engine->FindByPath("/A")->GetComponent<SpriteRenderer>()->material, material);
    material->SetColor(GOLD);
    Draw();
    EXPECT_TRUE(Near(AtWorld(-1, 0), ToRgba(GOLD)));
    EXPECT_TRUE(Near(AtWorld(1, 0), ToRgba(GOLD)));

    // Colour and material multiply.
    engine->FindByPath("/B")->GetComponent<SpriteRenderer>()->color = {0.5f, 1, 1, 1};
    Draw();
    // Gold is (245, 184, 46), so B's red falls to about 122 while its green and blue stay.
    EXPECT_TRUE(Near(AtWorld(1, 0), ToRgba({GOLD.r * 0.5f, GOLD.g, GOLD.b, 1})));

    Material* plain = Material::Get("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetColor("Color_Rim"), (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
    // An unknown property reads as white, which changes nothing when multiplied.
    EXPECT_EQ(plain->GetColor("Color_None"), (Color{1, 1, 1, 1}));
}

TEST_F(SceneRenderTest, FlipsScalesAndRotationTurnThePicture) {
    AddCamera();
    struct Case {
        const char* name;
        bool flipX, flipY;
        Vec3 scale;
        float rotation;
        // Points that must show red and blue once the case is applied.
        Vec2 redAt, blueAt;
    };
    // The rows do not build on each other, since the loop sets both flips, the scale and the
    // rotation each time. The scaled picture covers x -2 to 2 and y -1 to 1, so its sample points
    // lie outside the unscaled one. A positive quarter turn is counter-clockwise: the red centre
    // goes from (-0.5, 0) to (0, -0.5).
    const Case cases[] = {
        {"as drawn", false, false, {1, 1, 1}, 0, {-0.5f, 0}, {0.5f, 0}},
        {"flipX", true, false, {1, 1, 1}, 0, {0.5f, 0}, {-0.5f, 0}},
        {"flipY keeps left and right", false, true, {1, 1, 1}, 0, {-0.5f, 0}, {0.5f, 0}},
        {"negative x scale", false, false, {-1, 1, 1}, 0, {0.5f, 0}, {-0.5f, 0}},
        {"flipX undoes a negative scale", true, false, {-1, 1, 1}, 0, {-0.5f, 0}, {0.5f, 0}},
        {"scaled", false, false, {2, 2, 1}, 0, {-1.5f, 0.8f}, {1.5f, -0.8f}},
        {"a quarter turn", false, false, {1, 1, 1}, 90, {0, -0.5f}, {0, 0.5f}},
    };
    // A white tint leaves the picture's own red and blue untouched.
    SpriteRenderer* sprite = AddSprite("Halves", "art/halves", {}, {1, 1, 1, 1}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->flipX = c.flipX;
        sprite->flipY = c.flipY;
        sprite->Object()->localScale = c.scale;
        sprite->Object()->localRotation = c.rotation;
        Draw();
        EXPECT_TRUE(Near(AtWorld(c.redAt.x, c.redAt.y), PURE_RED));
        EXPECT_TRUE(Near(AtWorld(c.blueAt.x, c.blueAt.y), PURE_BLUE));
    }
    // Written after the loop, so the image holds the last case, the quarter turn.
    SavePng("render_flips.png");
}

TEST_F(SceneRenderTest, TiledSpritesRepeatOverTheirSizeAndGrowWithTheSizeTween) {
    AddCamera();
    SpriteRenderer* floor = AddSprite("Floor", "art/halves", {}, {1, 1, 1, 1}, 0);
    floor->drawMode = SpriteDrawMode::Tiled;
    // A copy is 2 units wide, so the stripes run red from -1.5 to -0.5, blue to 0.5 and red to
    // 1.5, where the size cuts off the second blue half.
    floor->size = {3, 1};  // one and a half copies, from the left edge at -1.5
    Draw();
    EXPECT_TRUE(Near(AtWorld(-1.25f, 0), PURE_RED));
    EXPECT_TRUE(Near(AtWorld(-0.25f, 0), PURE_BLUE));
    EXPECT_TRUE(Near(AtWorld(0.75f, 0), PURE_RED));
    EXPECT_TRUE(Near(AtWorld(1.25f, 0), PURE_RED));      // the cut copy keeps its left part
    EXPECT_TRUE(Near(AtWorld(1.6f, 0), ToRgba(NIGHT)));  // nothing beyond the size
    EXPECT_TRUE(Near(AtWorld(0, 0.6f), ToRgba(NIGHT)));

    DoSize(floor, {4, 2}, 0.5f);
    // The first wait stops while the tween is still running, the second runs past its end, where
    // the size must equal the target exactly.
    Frames(15);
    EXPECT_GT(floor->size.x, 3.0f);
    EXPECT_LT(floor->size.x, 4.0f);
    Frames(20);
    EXPECT_EQ(floor->size, (Vec2{4, 2}));
    // At 4 x 2 the left edge has moved to -2, so the stripes change at -1, 0 and 1, and the height
    // holds two rows of one unit each.
    Draw();
    EXPECT_TRUE(Near(AtWorld(1.5f, -0.5f), PURE_BLUE));  // a second whole copy on the right
    EXPECT_TRUE(Near(AtWorld(-1.5f, 0.5f), PURE_RED));   // a second row on top
    EXPECT_TRUE(Near(AtWorld(2.1f, 0), ToRgba(NIGHT)));
}

TEST_F(SceneRenderTest, WorldTextDrawsInsideItsBoxAndReadsTheSameUnderAMirroringParent) {
    AddCamera();
    // The flip is applied to a parent so that the label's own transform stays as it was, as with
    // text on a character that turns round.
    GameObject* holder = engine->CreateObject("Holder");
    GameObject* name = engine->CreateObject("Name", holder);
    auto* label = name->AddComponent<TextLabel>();
    label->text = "Blue";
    label->fontSize = 1;
    label->bold = true;
    label->color = {1, 1, 1, 1};
    Draw();
    // Holder and label both sit unscaled at the origin, so these local bounds can be used directly
    // as world coordinates. Its y is the lower edge, as world y points up.
    Rect box = label->LocalBounds();
    ASSERT_GT(box.width, 1.0f);
    EXPECT_NEAR(box.x, -box.width / 2, 1e-4f);  // centred on the anchor

    // Counts the samples that differ from the night by more than 8 in some channel. A step of 0.02
    // units is one output pixel at 50 pixels per unit, so the result is roughly a number of
    // pixels.
    auto countLit = [&](float x0, float y0, float x1, float y1) {
        int lit = 0;
        for (float y = y0; y <= y1; y += 0.02f)
            for (float x = x0; x <= x1; x += 0.02f)
                if (!Near(AtWorld(x, y), ToRgba(NIGHT), 8)) ++lit;
        return lit;
    };
    int inside = countLit(box.x, box.y, box.x + box.width, box.y + box.height);
    EXPECT_GT(inside, 200);
    // The 0.1 gap is five pixels, which keeps the letters' soft edges out of the count.
    EXPECT_EQ(countLit(box.x - 1, box.y - 1, box.x - 0.1f, box.y + box.height + 1), 0);  // nothing left of it
    EXPECT_EQ(countLit(box.x, box.y + box.height + 0.1f, box.x + box.width, box.y + box.height + 1), 0);

    // The same letters under a parent that turns to face the other way: the lit pixels of each
    // column match the upright text's (give or take a pixel of resampling), not their mirror image.
    auto columns = [&] {
        std::vector<int> profile;
        for (float x = box.x; x <= box.x + box.width; x += 0.02f) {
            int lit = 0;
            for (float y = box.y; y <= box.y + box.height; y += 0.02f)
                lit += !Near(AtWorld(x, y), ToRgba(NIGHT), 40);
            profile.push_back(lit);
        }
        return profile;
    };
    std::vector<int> upright = columns();
    holder->localScale = {-1, 1, 1};
    Draw();
    std::vector<int> turned = columns();
    // The loop below indexes both profiles with one counter.
    ASSERT_EQ(turned.size(), upright.size());
    int same = 0, mirror = 0;
    for (size_t i = 0; i < upright.size(); ++i) {
        // Sums how far the columns differ, once in the same order and once against the reversed
        // order: with 100 columns, column 0 is compared with column 0 and then with column 99.
        same += std::abs(turned[i] - upright[i]);
        mirror += std::abs(turned[i] - upright[upright.size() - 1 - i]);
    }
    // The turned text must be more than three times closer to the upright one than to its mirror
    // image: with a difference of 40, the mirrored one has to exceed 120.
    EXPECT_LT(same * 3, mirror) << "same " << same << ", mirrored " << mirror;

    // An outline adds dark pixels round the letters, past the plain box.
    holder->localScale = {1, 1, 1};
    label->outline = true;
    label->outlineWidth = 0.08f;
    label->outlineColor = INK;
    Draw();
    SavePng("render_label.png");
    int dark = 0;
    // The box is the one measured without the outline, widened by 0.06, or three pixels, on either
    // side. The 0.08 outline is four pixels wide and so reaches into that margin.
    for (float y = box.y; y <= box.y + box.height; y += 0.02f)
        for (float x = box.x - 0.06f; x <= box.x + box.width + 0.06f; x += 0.02f)
            if (Near(AtWorld(x, y), ToRgba(INK), 10)) ++dark;
    EXPECT_GT(dark, 100);
}

TEST_F(SceneRenderTest, PassesDrawOverTheWorldAndWithoutACameraTheWorldIsBlack) {
    AddCamera();
    // The high order is there to lose: the pass draws with order -5 and must still end up on top,
    // because its layer is compared first.
    AddSprite("Sprite", "art/square", {}, RED, 1000);
    passes.push_back(SceneRenderer::AddPass([](DrawList& list) {
        // A layer above the world is on top whatever the orders.
        if (!SceneRenderer::View().HasWorld()) return;
        Vec2 c = SceneRenderer::View().ToOutput({0, 0});
        // Output y points down, so this is a 10 x 10 pixel square up and to the right of the
        // world's origin, its corners going clockwise from the top left.
        const Vec2 corners[4] = {{c.x, c.y - 10}, {c.x + 10, c.y - 10}, {c.x + 10, c.y}, {c.x, c.y}};
        list.AddQuad(1, -5, nullptr, corners, {0, 0, 1, 1}, GREEN);
    }));
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2 + 5, HEIGHT / 2 - 5), ToRgba(GREEN)));
    // Five pixels to the other side of the centre lies outside the green square but within the
    // sprite, which reaches 25 pixels each way.
    EXPECT_TRUE(Near(Pixel(WIDTH / 2 - 5, HEIGHT / 2 + 5), ToRgba(RED)));

    engine->FindByPath("/Main Camera")->SetActive(false);
    // This pass works in output pixels alone and so still draws when there is no camera.
    passes.push_back(SceneRenderer::AddPass([](DrawList& list) {
        const Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        list.AddQuad(1, 0, nullptr, corners, {0, 0, 1, 1}, GOLD);
    }));
    Draw();
    // Black rather than the night, because the background colour belongs to the camera that was
    // switched off.
    EXPECT_TRUE(Near(Pixel(WIDTH / 2 - 5, HEIGHT / 2 + 5), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(5, 5), ToRgba(GOLD)));

    SceneRenderer::RemovePass(passes.back());
    Draw();
    // The gold from the frame before is gone as well, so each drawing starts from a cleared
    // surface.
    EXPECT_TRUE(Near(Pixel(5, 5), {0, 0, 0}));
}

TEST_F(SceneRenderTest, MissingPicturesInASceneAreLoggedAndDrawNothing) {
    // RenderTest::TearDown turns this off again.
    Log::SetQuiet(true);
    // Two ways for a picture to fail: this file exists but cannot be read as a picture, while the
    // name used by A has no file at all.
    WriteFile("art/broken.svg", "<<not svg>>");
    WriteFile("scenes/s.json", R"({"name": "S", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#1B2440"}]},
        {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "emoji/fffff", "material": "Nope"}]},
        {"name": "B", "position": [2, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/broken"}]}]})");
    WriteSceneList({"scenes/s.json"});
    ASSERT_TRUE(engine->StartWithScene(0));
    auto* a = engine->FindByPath("/A")->GetComponent<SpriteRenderer>();
    // Names that are not found leave null pointers, and the renderer has to cope with them when
    // drawn.
    EXPECT_EQ(a->sprite, nullptr);
    EXPECT_EQ(a->material, nullptr);
    Draw();
    // A second frame, so that a problem reported anew at each drawing would be counted twice and
    // fail the checks for exactly one.
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), ToRgba(NIGHT)));
    EXPECT_TRUE(Near(AtWorld(2, 0), ToRgba(NIGHT)));
    EXPECT_EQ(ProblemsContaining("emoji/fffff"), 1);
    EXPECT_EQ(ProblemsContaining("art/broken"), 1);
    EXPECT_EQ(ProblemsContaining("Nope"), 1);
}

TEST_F(SceneRenderTest, ColourAndFadeTweensReachEveryKindOfRenderer) {
    AddCamera();
    SpriteRenderer* sprite = AddSprite("Sprite", "art/square", {-2, 0}, {1, 1, 1, 1}, 0);
    auto* shape = engine->CreateObject("Shape")->AddComponent<ShapeRenderer>();
    auto* label = engine->CreateObject("Label")->AddComponent<TextLabel>();
    label->text = "Hi";
    // Going through the base class shows that the tweens need nothing particular to sprites,
    // shapes or labels.
    for (Renderer* r : std::vector<Renderer*>{sprite, shape, label}) {
        SCOPED_TRACE(r->Object()->name);
        r->color = {1, 1, 1, 1};
        DoColor(r, GOLD, 0.5f);
        // The delay equals the colour tween's length, so the two run one after the other. The
        // checks come after 15, 31 and 47 frames: during the colour change, during the fade, and
        // after both.
        DoFade(r, 0.25f, 0.25f).SetDelay(0.5f);  // starts from the colour the first tween left
        Frames(15);
        EXPECT_LT(r->color.b, 1.0f);
        EXPECT_GT(r->color.b, GOLD.b);
        Frames(16);  // the colour has landed, and the fade has begun
        // The alpha is replaced by 1 before comparing, as the fade has already begun to lower it.
        EXPECT_EQ((Color{r->color.r, r->color.g, r->color.b, 1}), GOLD);
        EXPECT_LT(r->color.a, 1.0f);
        EXPECT_GT(r->color.a, 0.25f);
        Frames(16);
        // The fade changes the alpha alone and leaves the gold it started from.
        EXPECT_EQ(r->color, (Color{GOLD.r, GOLD.g, GOLD.b, 0.25f}));
    }
    // Drawn faded: a quarter of gold over the night.
    Draw();
    // A quarter of the way from (27, 36, 64) to (245, 184, 46) is about (82, 73, 60). The sprite
    // stands at x = -2, away from the shape and the label at the origin.
    Color blend = Color::Lerp(NIGHT, GOLD, 0.25f);
    EXPECT_TRUE(Near(AtWorld(-2, 0), ToRgba(blend), 4));

    // A tween whose renderer goes away ends quietly.
    DoColor(sprite, RED, 1);
    engine->Destroy(sprite->Object());
    // Long enough to pass the end of the one-second tween, so its whole course runs without a
    // target.
    Frames(70);
    EXPECT_EQ(engine->FindByPath("/Sprite"), nullptr);
}

// A small scene of the shipped art, materials and emoji, loaded from a scene file and written as a
// PNG to look at; every piece shows where it was put.
TEST_F(SceneRenderTest, AShowcaseOfTheShippedArtDrawsEveryPiece) {
    namespace fs = std::filesystem;
    // Overwriting is allowed because SetUp has already filled the same directory. For
    // materials.json it is essential: copying onto the test's own file would otherwise throw, and
    // the scene needs the shipped materials "Red" and "Lime".
    fs::copy(fs::path(TRICKSTERS_SOURCE_CONTENT) / "art", contentDir / "art",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(TRICKSTERS_SOURCE_CONTENT) / "materials.json", contentDir / "materials.json",
                  fs::copy_options::overwrite_existing);
    // The panel is stretched by 1.2 x 1.4, and its children's scales of 0.8333 x 0.7143 are the
    // inverse, so they keep their proportions. The cheese is mirrored by its own negative scale,
    // while the text above Lime hangs under a mirrored parent.
    WriteFile("scenes/showcase.json", R"({"name": "Showcase", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#1B2440"}]},
      {"name": "Floor", "position": [4.6, -0.6, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "art/floor_tile", "drawMode": "tiled", "size": [9, 6.4], "sortingOrder": -10}]},
      {"name": "Banner", "position": [0, 4.1, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/title_banner", "sortingOrder": 5}],
       "children": [{"name": "Title", "position": [0, 0.15, 0], "components": [
         {"type": "TextLabel", "text": "Tricksters", "fontSize": 0.84, "bold": true, "color": "#3B2F2F", "sortingOrder": 6}]}]},
      {"name": "Panel", "position": [-4.9, -0.6, 0], "scale": [1.2, 1.4, 1], "components": [{"type": "SpriteRenderer", "sprite": "art/panel", "sortingOrder": 0}],
       "children": [
        {"name": "Question", "position": [0, 1.05, 0], "scale": [0.8333, 0.7143, 1], "components": [
          {"type": "TextLabel", "text": "Which one hides the cat?", "fontSize": 0.42, "bold": true, "color": "#3B2F2F", "sortingOrder": 1}]},
        {"name": "Cat", "position": [-1.6, -0.3, 0], "scale": [0.8333, 0.7143, 1], "components": [{"type": "SpriteRenderer", "sprite": "emoji/1f431", "sortingOrder": 1}]},
        {"name": "Apple", "position": [-0.5, -0.3, 0], "scale": [0.8333, 0.7143, 1], "components": [{"type": "SpriteRenderer", "sprite": "emoji/1f34e", "sortingOrder": 1}]},
        {"name": "Wrench", "position": [0.55, -0.3, 0], "rotation": 20, "scale": [0.8333, 0.7143, 1], "components": [{"type": "SpriteRenderer", "sprite": "emoji/1f527", "sortingOrder": 1}]},
        {"name": "Cheese", "position": [1.6, -0.3, 0], "scale": [-0.8333, 0.7143, 1], "components": [{"type": "SpriteRenderer", "sprite": "emoji/1f9c0", "sortingOrder": 1}]},
        {"name": "Hint", "position": [0, -1.15, 0], "scale": [0.8333, 0.7143, 1], "components": [
          {"type": "TextLabel", "text": "提示: look under your thumb", "fontSize": 0.3, "color": "#3B2F2F", "sortingOrder": 1}]}]},
      {"name": "Play", "position": [1.8, 2.0, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/button_green", "sortingOrder": 2}],
       "children": [{"name": "Label", "position": [0, 0.05, 0], "components": [{"type": "TextLabel", "text": "Play", "fontSize": 0.5, "bold": true, "color": "#FFFFFF", "sortingOrder": 3}]}]},
      {"name": "Quit", "position": [5.8, 2.0, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/button_red", "sortingOrder": 2}],
       "children": [{"name": "Label", "position": [0, 0.05, 0], "components": [{"type": "TextLabel", "text": "Quit", "fontSize": 0.5, "bold": true, "color": "#FFFFFF", "sortingOrder": 3}]}]},
      {"name": "Options", "position": [1.8, 0.2, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/button_blue", "sortingOrder": 2}],
       "children": [{"name": "Label", "position": [0, 0.05, 0], "components": [{"type": "TextLabel", "text": "Options", "fontSize": 0.5, "bold": true, "color": "#FFFFFF", "sortingOrder": 3}]}]},
      {"name": "Shop", "position": [5.8, 0.2, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/button_gold", "sortingOrder": 2}],
       "children": [{"name": "Label", "position": [0, 0.05, 0], "components": [{"type": "TextLabel", "text": "Shop", "fontSize": 0.5, "bold": true, "color": "#3B2F2F", "sortingOrder": 3}]}]},
      {"name": "Settings", "position": [8.4, 2.0, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/icon_button", "color": "#3E63DD", "sortingOrder": 2}],
       "children": [{"name": "Gear", "position": [0, 0.07, 0], "scale": [0.6, 0.6, 1], "components": [{"type": "SpriteRenderer", "sprite": "emoji/2699", "sortingOrder": 3}]}]},
      {"name": "Red", "position": [2.4, -2.0, 0], "scale": [1.1, 1.1, 1], "components": [{"type": "SpriteRenderer", "sprite": "art/icon_button", "material": "Red", "sortingOrder": 1}],
       "children": [{"name": "Name", "position": [0, 0.95, 0], "components": [
         {"type": "TextLabel", "text": "Red", "fontSize": 0.4, "bold": true, "outline": true, "outlineWidth": 0.05, "color": "#FFFFFF", "sortingOrder": 20}]}]},
      {"name": "Lime", "position": [5.0, -2.2, 0], "scale": [-1.1, 1.1, 1], "components": [{"type": "SpriteRenderer", "sprite": "art/icon_button", "material": "Lime", "sortingOrder": 1}],
       "children": [{"name": "Name", "position": [0, 0.95, 0], "components": [
         {"type": "TextLabel", "text": "Lime 绿", "fontSize": 0.4, "bold": true, "outline": true, "outlineWidth": 0.05, "color": "#FFFFFF", "sortingOrder": 20}]}]},
      {"name": "Star", "position": [7.6, -2.0, 0], "rotation": -15, "components": [{"type": "SpriteRenderer", "sprite": "emoji/2b50", "sortingOrder": 1}]},
      {"name": "Toast", "position": [0, -4.5, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/toast", "sortingOrder": 30}],
       "children": [{"name": "Text", "position": [0, 0.05, 0], "components": [
         {"type": "TextLabel", "text": "Saved! 已保存", "fontSize": 0.4, "color": "#F4F6FB", "sortingOrder": 31}]}]}]})");
    WriteSceneList({"scenes/showcase.json"});
    // Drops what was logged before, so the check after loading speaks for this scene alone.
    Log::Clear();
    ASSERT_TRUE(engine->StartWithScene(0));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Log::Problems().empty()) << Log::Problems().front().message;

    // At the reference resolution itself, one output pixel per reference pixel.
    Screen::SetWindowSize(1920, 1080);
    // The fixture's own surface is only 960 x 540, so this test draws into a larger one that it
    // frees itself at the end.
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(SceneRenderer::DrawToSurface(full));
    std::string path = (fs::path(::testing::TempDir()) / "render_showcase.png").string();
    EXPECT_EQ(IMG_SavePNG(full, path.c_str()), 0);
    // AtWorld reads the small surface at 50 pixels per unit, so this does the same for the large
    // one at 100. Position() includes the parents: the cat at (-1.6, -0.3) in the stretched panel
    // is at world (-6.82, -1.02), close to pixel (278, 642).
    auto at = [&](const char* object, Vec2 offset = {}) {
        Vec3 p = engine->FindByPath(object)->Position() + Vec3(offset);
        int x = static_cast<int>(960 + p.x * 100), y = static_cast<int>(540 - p.y * 100);
        const Uint8* px = static_cast<const Uint8*>(full->pixels) + y * full->pitch + x * 4;
        return Rgba{px[0], px[1], px[2]};
    };
    EXPECT_TRUE(
        Near(at("/Play", {1.2f, -0.3f}), {0x30, 0xA4, 0x6C}));  // beside its label, the button's green
    EXPECT_TRUE(Near(at("/Red"), {0xE5, 0x48, 0x4D}));          // a white token tinted by its material
    EXPECT_TRUE(Near(at("/Lime"), {0x99, 0xD5, 0x2A}));
    EXPECT_TRUE(Near(at("/Panel"), {0xFF, 0xF4, 0xDC}));  // paper between the props
    for (const char* prop : {"/Panel/Cat", "/Panel/Apple", "/Panel/Cheese", "/Star"}) {
        SCOPED_TRACE(prop);
        Rgba c = at(prop);
        // The exact emoji colours are left open; the sample must merely differ from the panel's
        // paper, the night and the blue used for the settings button.
        EXPECT_FALSE(Near(c, {0xFF, 0xF4, 0xDC}, 10) || Near(c, {0x1B, 0x24, 0x40}, 10) ||
                     Near(c, {0x3E, 0x63, 0xDD}, 10));  // the emoji covers what is under it
    }
    SDL_FreeSurface(full);
}
