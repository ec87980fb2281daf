// The headless backend's pictures: a scene built in code (or loaded from files) is rendered through
// the software renderer to a real PNG, read back with SDL_image and checked pixel by pixel: draw
// order, outlines, transforms, visibility, alpha, the window size and the scene's reference
// resolution.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace fs = std::filesystem;

namespace {

// Channels run from 0 to 255 and are ints, so a difference between two of them can be negative
// before Near takes its absolute value.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Rounding matters: 27 / 255 times 255 may land just under 27, and truncation would give 26. The
// colour's own alpha is ignored and 255 returned, because the finished picture is expected to be
// opaque.
Rgba FromColor(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 0) {
    // The tolerance applies to each channel on its own, alpha included, and the default of 0 asks
    // for an exact match. Returning an AssertionResult lets EXPECT_TRUE print both colours.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << "), want (" << want.r
           << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

// A PNG read back from the disk.
class Image {
public:
    explicit Image(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // RGBA32 puts the bytes in the order r, g, b, a on every platform, four to a pixel,
            // which At relies on. The conversion makes a new surface, so the loaded one is freed
            // at once. If loading fails, the surface stays null and Loaded() says so.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL_FreeSurface accepts null, so an image that failed to load needs no special case.
    ~Image() { SDL_FreeSurface(surface); }
    // The surface has one owner; a copy would free it a second time.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool Loaded() const { return surface != nullptr; }
    // Width, Height and At read through the surface, so a test must assert Loaded() before calling
    // them.
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgba At(int x, int y) const {
        // Rows are stepped by pitch, the row length in bytes, which may be larger than width x 4.
        // The coordinates are not checked: x and y must lie inside the image.
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface = nullptr;
};

// Each channel is written as a byte over 255, so FromColor gives back exactly that byte and the
// fills can be compared with no tolerance.
const Color NIGHT{0x1B / 255.0f, 0x24 / 255.0f, 0x40 / 255.0f, 1};
const Color RED{0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1};
const Color GREEN{0x30 / 255.0f, 0xA4 / 255.0f, 0x6C / 255.0f, 1};
const Color GOLD{0xF5 / 255.0f, 0xB8 / 255.0f, 0x2E / 255.0f, 1};
// These channels are not whole bytes: 0.08 x 255 = 20.4 becomes 20, and 0.12 x 255 = 30.6 becomes
// 31.
const Color INK{0.08f, 0.08f, 0.12f, 1};

// Each test gets a fresh engine and directory, while Screen and Log are shared by the whole
// process and so are set up and put back here. The tests make their backend as a local variable,
// so it is gone before TearDown destroys the engine it was given.
class BackendTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run side by side out of each other's
        // files.
        dir = fs::path(testing::TempDir()) /
              (std::string("backend_") + info->name() + "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Screen::SetReferenceResolution(1920, 1080);
        Screen::SetWindowSize(1920, 1080);
        // Tests look at Log::Problems(), so entries left by an earlier test must not be there.
        Log::Clear();
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>(Engine::Config{dir.string(), 0});
    }
    void TearDown() override {
        // The engine goes first, while the directory it was given still exists.
        engine.reset();
        Log::SetQuiet(false);
        Screen::SetReferenceResolution(1920, 1080);
        Screen::SetWindowSize(1920, 1080);
        fs::remove_all(dir);
    }

    // The camera object is left at the origin, which AtWorld assumes; a test that moves it has to
    // shift its sample points.
    void AddCamera(Color background) {
        GameObject* o = engine->CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->AddComponent<Camera>()->backgroundColor = background;
    }

    // The position is relative to the parent, if there is one. The outline lies inside the shape's
    // edge: a box 2 wide at x = -1 spans -2 to 0, with ink from -2 to -1.9. Tests use the returned
    // pointer to change the shape between shots.
    ShapeRenderer* AddShape(const std::string& name, ShapeRenderer::Shape kind, Vec3 position, Vec2 size,
                            Color colour, int order, GameObject* parent = nullptr) {
        GameObject* o = engine->CreateObject(name, parent);
        o->localPosition = position;
        auto* s = o->AddComponent<ShapeRenderer>();
        s->shape = kind;
        s->size = size;
        s->color = colour;
        s->sortingOrder = order;
        s->outlineColor = INK;
        s->outlineWidth = 0.1f;
        return s;
    }

    std::string Shot(HeadlessBackend& backend, const std::string& name = "shot.png") {
        std::string path = (dir / name).string();
        // A failed shot is recorded but does not stop the test here, and the path is returned
        // anyway. Callers therefore assert Loaded() on the image.
        EXPECT_TRUE(backend.Screenshot(path));
        return path;
    }

    // The pixel of a world point with the camera at the origin and the default orthographic size,
    // in a window of the given height (100 window pixels per unit at 1080).
    static Rgba AtWorld(const Image& image, float x, float y) {
        // The scale comes from the height alone, and y is subtracted because image rows run
        // downwards. In an 800x600 image k is 0.556, so the point (2, 0) is at x = 400 + 111 = 511
        // and y = 300.
        float k = image.Height() / 1080.0f;
        return image.At(static_cast<int>(image.Width() / 2.0f + x * 100 * k),
                        static_cast<int>(image.Height() / 2.0f - y * 100 * k));
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(BackendTest, HigherDrawOrderIsOnTopWithOutlinesOverTheBackground) {
    AddCamera(NIGHT);
    // The box comes first in the scene but draws later: its order is higher.
    AddShape("Box", ShapeRenderer::Shape::Box, {-1, 0}, {2, 2}, RED, 5);
    AddShape("Ball", ShapeRenderer::Shape::Circle, {0.5f, 0}, {2, 2}, GREEN, 1);
    HeadlessBackend backend(*engine, {});
    backend.RunFrame();

    Image image(Shot(backend));
    ASSERT_TRUE(image.Loaded());
    EXPECT_EQ(image.Width(), 1920);
    EXPECT_EQ(image.Height(), 1080);
    EXPECT_TRUE(Near(AtWorld(image, -1, 0), FromColor(RED)));          // the box's centre
    EXPECT_TRUE(Near(AtWorld(image, 0.5f, 0), FromColor(GREEN)));      // the ball's centre, beside the box
    // The point lies in both fills: left of the box's outline, which starts at -0.1, and about
    // 0.81 from the ball's centre, within its 0.9 of green. Only the draw order decides the
    // colour.
    EXPECT_TRUE(Near(AtWorld(image, -0.3f, 0.1f), FromColor(RED)));    // where they overlap
    EXPECT_TRUE(Near(AtWorld(image, -1.95f, 0), FromColor(INK)));      // the box's outline, inside its edge
    EXPECT_TRUE(Near(AtWorld(image, 1.45f, 0), FromColor(INK)));       // the ball's
    EXPECT_TRUE(Near(AtWorld(image, 0.5f, 1.05f), FromColor(NIGHT)));  // just outside the ball
    EXPECT_TRUE(Near(AtWorld(image, -2.05f, 0), FromColor(NIGHT)));    // just outside the box
    EXPECT_TRUE(Near(image.At(5, 5), FromColor(NIGHT)));
    EXPECT_TRUE(Near(image.At(1914, 1074), FromColor(NIGHT)));
}

TEST_F(BackendTest, EqualOrdersDrawInSceneOrderAndHiddenShapesAreNotDrawn) {
    AddCamera(NIGHT);
    AddShape("Under", ShapeRenderer::Shape::Box, {0, 0}, {2, 2}, RED, 0);
    AddShape("Over", ShapeRenderer::Shape::Box, {0.5f, 0}, {2, 2}, GREEN, 0);
    // Order 9 and a colour of its own would put this box on top of everything, so drawing it by
    // mistake could not go unnoticed.
    ShapeRenderer* disabled = AddShape("Disabled", ShapeRenderer::Shape::Box, {-3, 2}, {1, 1}, GOLD, 9);
    disabled->SetEnabled(false);
    GameObject* hiddenParent = engine->CreateObject("Hidden");
    AddShape("Child", ShapeRenderer::Shape::Box, {3, 2}, {1, 1}, GOLD, 9, hiddenParent);
    // The child stays enabled itself; it has to disappear because its parent is inactive.
    hiddenParent->SetActive(false);
    HeadlessBackend backend(*engine, {});
    backend.RunFrame();

    Image image(Shot(backend));
    ASSERT_TRUE(image.Loaded());
    EXPECT_TRUE(Near(AtWorld(image, 0.25f, 0), FromColor(GREEN)));  // the later one wins the overlap
    // Only the first box reaches this point: it spans -1 to 1, the second -0.5 to 1.5.
    EXPECT_TRUE(Near(AtWorld(image, -0.75f, 0), FromColor(RED)));
    EXPECT_TRUE(Near(AtWorld(image, -3, 2), FromColor(NIGHT)));
    EXPECT_TRUE(Near(AtWorld(image, 3, 2), FromColor(NIGHT)));
}

TEST_F(BackendTest, ShapesFollowTheirTransformAndTheCamera) {
    AddCamera(NIGHT);
    // From here AtWorld's x counts from the camera: the pivot at 12 is sampled around 2, the ball
    // at 8 around -2.
    engine->FindByPath("/Main Camera")->localPosition = {10, 0};  // the view is centred at x = 10
    // A long thin bar, turned a quarter by its parent: it stands upright at x = 12.
    GameObject* pivot = engine->CreateObject("Pivot");
    pivot->localPosition = {12, 0};
    pivot->localRotation = 90;
    // Turned upright, the bar reaches 2 units up and down but only 0.3 to each side. So 1.7 up is
    // still gold, below the ink that starts at 1.9, and 0.45 across is background.
    ShapeRenderer* bar = AddShape("Bar", ShapeRenderer::Shape::Box, {0, 0}, {4, 0.6f}, GOLD, 0, pivot);
    // A circle of size 1 scaled by 2: a diameter of 2 world units, outline still 0.1 units wide.
    ShapeRenderer* ball = AddShape("Ball", ShapeRenderer::Shape::Circle, {8, 0}, {1, 1}, GREEN, 0);
    ball->Object()->localScale = {2, 2, 1};
    HeadlessBackend backend(*engine, {});
    backend.RunFrame();

    Image image(Shot(backend));
    ASSERT_TRUE(image.Loaded());
    EXPECT_TRUE(Near(AtWorld(image, 2, 1.7f), FromColor(GOLD)));  // up the turned bar
    EXPECT_TRUE(Near(AtWorld(image, 2, -1.7f), FromColor(GOLD)));
    EXPECT_TRUE(Near(AtWorld(image, 2.45f, 0), FromColor(NIGHT)));   // it is thin across
    // The scaled ball has a radius of 1 and its ink starts at 0.9. Had the outline been scaled
    // too, it would start at 0.8 and this point would be ink.
    EXPECT_TRUE(Near(AtWorld(image, -2, 0.85f), FromColor(GREEN)));  // inside the scaled ball
    EXPECT_TRUE(Near(AtWorld(image, -2, 0.95f), FromColor(INK)));    // its outline keeps its width
    EXPECT_TRUE(Near(AtWorld(image, -2, 1.05f), FromColor(NIGHT)));

    // Fading the renderer fades its outline too: half-transparent over the background.
    bar->color.a = 0.5f;
    // With no outline, the shot checks the blend of the fill alone.
    bar->outlineWidth = 0;
    // No frame is run after the change: the screenshot itself has to draw the scene as it now
    // stands.
    Image faded(Shot(backend, "faded.png"));
    ASSERT_TRUE(faded.Loaded());
    // The even mix of gold and night is (136, 110, 55). The comparison allows 2 per channel, since
    // blending may round differently from this integer division.
    Rgba half{(FromColor(GOLD).r + FromColor(NIGHT).r) / 2, (FromColor(GOLD).g + FromColor(NIGHT).g) / 2,
              (FromColor(GOLD).b + FromColor(NIGHT).b) / 2, 255};
    EXPECT_TRUE(Near(AtWorld(faded, 2, 0), half, 2));
}

TEST_F(BackendTest, WindowSizeAndResizeSetTheImageSize) {
    AddCamera(NIGHT);
    AddShape("Box", ShapeRenderer::Shape::Box, {2, 0}, {1, 1}, RED, 0);
    HeadlessBackend backend(*engine, {800, 600});
    backend.RunFrame();
    Image image(Shot(backend));
    ASSERT_TRUE(image.Loaded());
    EXPECT_EQ(image.Width(), 800);
    EXPECT_EQ(image.Height(), 600);
    // The screen matches the reference height: 600 / 1080 window pixels per reference pixel.
    EXPECT_TRUE(Near(AtWorld(image, 2, 0), FromColor(RED)));
    // The box ends at 2.5, so this point is 0.1 units outside it, between five and six pixels at
    // this height.
    EXPECT_TRUE(Near(AtWorld(image, 2.6f, 0), FromColor(NIGHT)));

    // The new height changes the scale as well: at 960 high a unit is about 89 pixels, so the
    // box's centre moves to x = 497.
    backend.Resize(640, 960);
    Image turned(Shot(backend, "turned.png"));
    ASSERT_TRUE(turned.Loaded());
    EXPECT_EQ(turned.Width(), 640);
    EXPECT_EQ(turned.Height(), 960);
    EXPECT_TRUE(Near(AtWorld(turned, 2, 0), FromColor(RED)));
}

TEST_F(BackendTest, WithoutACameraTheFrameIsBlackAndABadPathIsAnError) {
    // The box covers the middle of the window, so a black pixel there shows that nothing was
    // drawn, not merely that the background is black.
    AddShape("Box", ShapeRenderer::Shape::Box, {0, 0}, {4, 4}, RED, 0);
    HeadlessBackend backend(*engine, {64, 48});
    Image image(Shot(backend));
    ASSERT_TRUE(image.Loaded());
    EXPECT_TRUE(Near(image.At(32, 24), {0, 0, 0, 255}));

    // The directory "missing" is never made, so the file cannot be opened. The problem is recorded
    // even though the log is quiet.
    EXPECT_FALSE(backend.Screenshot((dir / "missing" / "shot.png").string()));
    ASSERT_FALSE(Log::Problems().empty());
    EXPECT_NE(Log::Problems().back().message.find("missing"), std::string::npos);
}

// --- scenes from files ---------------------------------------------------------------------------

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the engine reads it.
    std::ofstream(path) << text;
}

TEST_F(BackendTest, TheWindowFollowsEachScenesReferenceUntilASizeIsGiven) {
    // The order in this list gives the scene numbers used below: Puzzle is 0 and Home is 1.
    WriteFile(dir / "scenes.json", R"({"scenes": [{"name": "Puzzle", "file": "scenes/puzzle.json"},
                                                  {"name": "Home", "file": "scenes/home.json"}]})");
    const std::string camera = R"({"name": "Main Camera", "tag": "MainCamera",
                                   "components": [{"type": "Camera", "backgroundColor": "#FFF4DC"}]})";
    WriteFile(dir / "scenes/puzzle.json",
              R"({"name": "Puzzle", "settings": {"orientation": "portrait"}, "objects": [)" + camera + "]}");
    WriteFile(dir / "scenes/home.json",
              R"({"name": "Home", "settings": {"referenceResolution": [1920, 1080]}, "objects": [)" + camera +
                  "]}");
    ASSERT_TRUE(engine->LoadSceneList());
    // The backend is made before any scene is loaded and without a size, so the portrait window
    // below can only come from following the scene.
    HeadlessBackend backend(*engine, {});
    ASSERT_TRUE(engine->StartWithScene(0));
    EXPECT_EQ(Screen::ReferenceWidth(), 1080);
    EXPECT_EQ(Screen::ReferenceHeight(), 1920);

    Image portrait(Shot(backend, "portrait.png"));
    ASSERT_TRUE(portrait.Loaded());
    EXPECT_EQ(portrait.Width(), 1080);
    EXPECT_EQ(portrait.Height(), 1920);
    EXPECT_TRUE(Near(portrait.At(540, 960), {0xFF, 0xF4, 0xDC, 255}));

    // Home has a landscape reference, so the window must turn from 1080x1920 once a frame has run.
    engine->LoadScene(1);
    backend.RunFrame();
    EXPECT_EQ(backend.WindowWidth(), 1920);
    EXPECT_EQ(backend.WindowHeight(), 1080);

    backend.Resize(1000, 500);
    engine->LoadScene(0);
    backend.RunFrame();
    EXPECT_EQ(Screen::ReferenceHeight(), 1920);  // the reference still follows the scene
    EXPECT_EQ(backend.WindowWidth(), 1000);      // the window no longer does
    EXPECT_EQ(backend.WindowHeight(), 500);
}

// This test does not use the fixture, so it has to quieten the log and restore it by itself.
TEST(BackendSceneSettings, ReferenceResolutionFromSettings) {
    Log::SetQuiet(true);
    struct Case {
        const char* settings;
        ReferenceResolution want;
        bool warns;
    };
    // A missing or unusable value falls back to 1920x1080, with a warning if it was given. When
    // the size and the orientation disagree, the orientation wins and the sides are swapped:
    // 1920x1080 with portrait gives 1080x1920 and a warning. A square agrees with either.
    const Case cases[] = {
        {R"({})", {1920, 1080}, false},
        {R"({"orientation": "landscape"})", {1920, 1080}, false},
        {R"({"orientation": "portrait"})", {1080, 1920}, false},
        {R"({"referenceResolution": [1080, 1920]})", {1080, 1920}, false},
        {R"({"referenceResolution": [800, 600], "orientation": "landscape"})", {800, 600}, false},
        {R"({"referenceResolution": [1000, 1000], "orientation": "portrait"})", {1000, 1000}, false},
        {R"({"referenceResolution": [1920, 1080], "orientation": "portrait"})", {1080, 1920}, true},
        {R"({"referenceResolution": [1920]})", {1920, 1080}, true},
        {R"({"referenceResolution": [0, 1080]})", {1920, 1080}, true},
        {R"({"referenceResolution": [1080.5, 1920]})", {1920, 1080}, true},
        {R"({"referenceResolution": "1080x1920"})", {1920, 1080}, true},
        {R"({"orientation": "sideways"})", {1920, 1080}, true},
    };
    for (const Case& c : cases) {
        // Clearing for each case means that a warning found below belongs to this case and not to
        // an earlier one.
        Log::Clear();
        ReferenceResolution got = ReferenceResolutionOf(Json::parse(c.settings), "Level");
        EXPECT_EQ(got, c.want) << c.settings << " -> " << got.width << " x " << got.height;
        EXPECT_EQ(!Log::Problems().empty(), c.warns) << c.settings;
        // The check above does not stop the test, and front() on an empty list is undefined, so
        // the list is tested again before it is read.
        if (c.warns && !Log::Problems().empty()) {
            EXPECT_NE(Log::Problems().front().message.find("Level"), std::string::npos);  // names the scene
        }
    }
    Log::SetQuiet(false);
}

}  // namespace
