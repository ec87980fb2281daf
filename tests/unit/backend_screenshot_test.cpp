// Headless screenshots as files: what is written reads back as the frame, shot after shot through
// the one kept renderer, and a file that cannot be written is a failure with its reason, never a
// picture reported as taken.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "driver_fixture.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/ShapeRenderer.h"

namespace fs = std::filesystem;

namespace {

const Color NIGHT{0x1B / 255.0f, 0x24 / 255.0f, 0x40 / 255.0f, 1};
const Color RED{0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1};

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("screenshot_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Screen::SetReferenceResolution(1920, 1080);
        Log::Clear();
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>(Engine::Config{dir.string(), 0});
        GameObject* camera = engine->CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->backgroundColor = NIGHT;
        box = engine->CreateObject("Box");
        auto* shape = box->AddComponent<ShapeRenderer>();
        shape->size = {2, 2};
        shape->color = RED;
        shape->outlineWidth = 0;
        backend = std::make_unique<HeadlessBackend>(*engine, HeadlessBackend::Config{192, 108});
    }
    void TearDown() override {
        backend.reset();
        engine.reset();
        Log::SetQuiet(false);
        Screen::SetWindowSize(1920, 1080);
        fs::remove_all(dir);
    }

    // The colour at a pixel of a PNG on the disk, as r, g, b.
    static std::array<int, 3> PixelOf(const std::string& path, int x, int y) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return {-1, -1, -1};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        std::array<int, 3> rgb{p[0], p[1], p[2]};
        SDL_FreeSurface(rgba);
        return rgb;
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessBackend> backend;
    GameObject* box = nullptr;
};

TEST_F(ScreenshotTest, ShotAfterShotTheFileHoldsTheFrame) {
    const std::array<int, 3> red{0xE5, 0x48, 0x4D}, night{0x1B, 0x24, 0x40};
    std::string first = (dir / "first.png").string(), second = (dir / "second.png").string();
    ASSERT_TRUE(backend->Screenshot(first));
    box->localPosition = {5, 0};  // 10 pixels per unit in a window 108 high: 50 pixels to the right
    ASSERT_TRUE(backend->Screenshot(second));
    EXPECT_EQ(PixelOf(first, 96, 54), red);  // the window's centre
    EXPECT_EQ(PixelOf(first, 150, 54), night);
    EXPECT_EQ(PixelOf(second, 96, 54), night);
    EXPECT_EQ(PixelOf(second, 146, 54), red);
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenIsAFailureWithItsReason) {
    struct Case {
        std::string path;
        const char* reason;  // part of the reason given
    };
    const std::vector<Case> cases = {
        {(dir / "missing" / "shot.png").string(), "No such file or directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        std::string why;
        EXPECT_FALSE(backend->Screenshot(c.path, &why)) << c.path;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
        ASSERT_FALSE(Log::Problems().empty()) << c.path;
        EXPECT_NE(Log::Problems().back().message.find(c.path), std::string::npos) << c.path;
    }
    EXPECT_TRUE(fs::exists("/dev/full"));  // a device is never removed as a half-written file
    EXPECT_TRUE(backend->Screenshot((dir / "after.png").string()));  // and shots go on working
}

// Through the driver: the answer says the shot was not taken, and why.
class DriverScreenshotTest : public DriverTest {};

TEST_F(DriverScreenshotTest, AShotThatCannotBeWrittenAnswersNotOk) {
    StartScene("[]");
    std::string shot = (contentDir / "shot.png").string();
    Json taken = Do(R"({"cmd":"screenshot","file":")" + shot + R"("})");
    EXPECT_EQ(taken["ok"], true) << taken.dump();
    EXPECT_TRUE(fs::exists(shot));
    std::string error = Error(R"({"cmd":"screenshot","file":"/dev/full"})");
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

}  // namespace
