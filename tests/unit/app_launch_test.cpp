// The launch in a window: the first drawn frame is only the fader's dark overlay, the next frames
// make the first scene's pictures within the per-frame budget, and the overlay fades away (and lets
// presses through) only once they are all there, within half a second. Without a renderer
// (headless) the first scene shows at once, as it always did.
#include <string>

#include "app/ScreenFader.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"
#include "render_fixture.h"

namespace {

constexpr int PICTURES = 5;
constexpr Rgba OVERLAY = {0x0E, 0x14, 0x24};
constexpr Rgba RED = {0xE5, 0x48, 0x4D};
// Frames at 60 per second: at most half a second dark, then the 0.3 s fade, and a few to spare.
constexpr int DARK_FRAMES_AT_MOST = 30;
constexpr int FADE_FRAMES = 18;

// A red picture with enough detail that rasterising it is real work; red wherever it covers.
std::string BusyRedSvg(int seed) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)"
                      R"(<rect width="400" height="400" fill="#E5484D"/>)";
    for (int i = 0; i < 400; ++i)
        svg += "<circle cx=\"" + std::to_string((i * 37 + seed * 11) % 400) + "\" cy=\"" +
               std::to_string((i * 53 + seed * 7) % 400) + "\" r=\"" + std::to_string(20 + i % 30) +
               "\" fill=\"#E5484D\" stroke=\"#E5484D\" stroke-width=\"5\"/>";
    return svg + "</svg>";
}

// Where picture `i` sits in the world: a row across the screen.
float PictureX(int i) {
    return -8.0f + 4.0f * i;
}

}  // namespace

class LaunchTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UiSystem::Install(*engine);  // the overlay is an interface image
    }
    void WriteScene() {
        std::string objects =
            R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#1B2440"}]})";
        for (int i = 0; i < PICTURES; ++i) {
            WriteFile("art/busy" + std::to_string(i) + ".svg", BusyRedSvg(i));
            objects += R"(, {"name": "P)" + std::to_string(i) + R"(", "position": [)" +
                       std::to_string(PictureX(i)) +
                       R"(, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/busy)" +
                       std::to_string(i) + R"("}]})";
        }
        objects += R"(, {"name": "Services", "components": [
            {"type": "ScreenFader", "overlay": {"ref": "faderGroup"}, "fadeOutSeconds": 0.25, "fadeInSeconds": 0.3}],
          "children": [{"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 100}], "children": [
            {"name": "Fader", "active": false, "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Image", "color": "#0E1424"},
              {"type": "CanvasGroup", "id": "faderGroup"}]}]}]})";
        WriteFile("scenes/s.json", R"({"name": "S", "objects": [)" + objects + "]}");
        WriteSceneList({"scenes/s.json"});
    }
    void TearDown() override {
        TextureCache::EndPreparing();
        UiSystem::Uninstall(*engine);
        RenderTest::TearDown();
    }
    // One frame as the window runs it: the logic, then the drawing.
    void WindowFrame() {
        engine->RunFrame();
        SceneRenderer::DrawFrame(renderer);
    }
    CanvasGroup* Overlay() { return ScreenFader::instance->overlay.Get(); }
    // The darkest red among the pictures' centres.
    int LeastRed() {
        int least = 255;
        for (int i = 0; i < PICTURES; ++i) least = std::min(least, AtWorld(PictureX(i), 0).r);
        return least;
    }
};

TEST_F(LaunchTest, TheWindowOpensDarkAndShowsTheSceneOnceItsPicturesAreMade) {
    WriteScene();
    ASSERT_TRUE(engine->StartWithScene(0));
    ASSERT_TRUE(ScreenFader::instance);

    // The first frame makes nothing: it is the overlay, and it catches every press.
    WindowFrame();
    EXPECT_TRUE(ScreenFader::instance->IsFading());
    EXPECT_TRUE(Overlay()->blocksRaycasts);
    for (int i = 0; i < PICTURES; ++i) EXPECT_TRUE(Near(AtWorld(PictureX(i), 0), OVERLAY)) << i;

    // Whenever the overlay lets the scene show through, the pictures are there: with a missing one
    // its place would be the overlay over the camera's background, barely red at all.
    int frames = 1, darkFrames = 1;
    while (ScreenFader::instance->IsFading() && frames < DARK_FRAMES_AT_MOST + FADE_FRAMES + 5) {
        WindowFrame();
        ++frames;
        float alpha = Overlay()->Object()->ActiveInHierarchy() ? Overlay()->alpha : 0;
        if (alpha >= 1) ++darkFrames;
        if (alpha <= 0.9f) {
            SCOPED_TRACE("frame " + std::to_string(frames) + ", overlay at " + std::to_string(alpha));
            EXPECT_GT(LeastRed(), 0.9f * OVERLAY.r + 0.1f * RED.r - 3);
        }
    }
    EXPECT_FALSE(ScreenFader::instance->IsFading());
    EXPECT_GT(darkFrames, 1);  // the pictures were made after the first frame, not in it
    EXPECT_LE(darkFrames, DARK_FRAMES_AT_MOST + 1);
    EXPECT_FALSE(Overlay()->Object()->ActiveInHierarchy());
    EXPECT_FALSE(TextureCache::IsPreparing());
    WindowFrame();
    for (int i = 0; i < PICTURES; ++i) EXPECT_TRUE(Near(AtWorld(PictureX(i), 0), RED)) << i;
}

TEST_F(LaunchTest, WithoutARendererTheSceneStartsAsItIs) {
    TextureCache::Release(renderer);
    WriteScene();
    ASSERT_TRUE(engine->StartWithScene(0));
    ASSERT_TRUE(ScreenFader::instance);
    EXPECT_FALSE(ScreenFader::instance->IsFading());
    EXPECT_FALSE(TextureCache::IsPreparing());
    EXPECT_FALSE(Overlay()->Object()->ActiveInHierarchy());
    engine->RunFrame();
    EXPECT_FALSE(ScreenFader::instance->IsFading());
    TextureCache::SetRenderer(renderer);
}
