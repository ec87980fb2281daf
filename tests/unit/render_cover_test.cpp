// A mask drawn over the world (solid dark around a half see-through window), through one kept
// software renderer frame after frame: what lies under its solid part is not drawn, yet anything
// that reaches into the window still shows there, blended with the mask as before.
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "render_fixture.h"

namespace {

const Color NIGHT{0x1B / 255.0f, 0x24 / 255.0f, 0x40 / 255.0f, 1};
const Rgba DARK{0x0B, 0x10, 0x20};
const Rgba RED_THROUGH_MASK{133, 8, 16};  // half the dark over pure red

// 200 x 200: solid dark, with a window from 60 to 140 that lets half of what is under it through.
const char* MASK_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
  <path fill-rule="evenodd" fill="#0B1020" d="M0 0H200V200H0Z M60 60V140H140V60Z"/>
  <rect x="60" y="60" width="80" height="80" fill="#0B1020" fill-opacity="0.5"/></svg>)";
const char* RED_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect width="100" height="100" fill="#FF0000"/></svg>)";

}  // namespace

class CoverTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        WriteFile("art/mask.svg", MASK_SVG);
        WriteFile("art/red.svg", RED_SVG);
        GameObject* camera = engine->CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->backgroundColor = NIGHT;
        GameObject* mask = engine->CreateObject("Mask");
        mask->localScale = {4, 4, 1};  // 8 units across, its window from -1.6 to 1.6
        SpriteRenderer* sprite = mask->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Get("art/mask");
        sprite->sortingOrder = 1000;
    }
    void AddRed(float x, float y) {
        GameObject* o = engine->CreateObject("Red");
        o->localPosition = {x, y, 0};
        o->localScale = {0.4f, 0.4f, 1};  // 0.4 units across
        o->AddComponent<SpriteRenderer>()->sprite = Sprite::Get("art/red");
    }
    void DrawFrames() {
        for (int frame = 0; frame < 3; ++frame) {  // later frames draw through the mask's copy
            SceneRenderer::DrawFrame(renderer);
            SDL_RenderPresent(renderer);
        }
    }
};

TEST_F(CoverTest, WhatReachesIntoTheWindowShowsAndTheSolidPartStaysSolid) {
    struct Case {
        const char* where;
        float x, y;    // the red square's centre
        float sx, sy;  // a point to look at
        Rgba expected;
    };
    const std::vector<Case> cases = {
        {"inside the window", 0.0f, 0.0f, 0.0f, 0.0f, RED_THROUGH_MASK},
        {"across the window's right edge, inner part", 1.6f, -0.6f, 1.5f, -0.6f, RED_THROUGH_MASK},
        {"across the window's right edge, outer part", 1.6f, -0.6f, 1.7f, -0.6f, DARK},
        {"across the window's top edge, inner part", -0.8f, 1.6f, -0.8f, 1.5f, RED_THROUGH_MASK},
        {"under the solid part", 2.8f, 2.8f, 2.8f, 2.8f, DARK},
    };
    for (const Case& c : cases) AddRed(c.x, c.y);
    DrawFrames();
    for (const Case& c : cases) EXPECT_TRUE(Near(AtWorld(c.sx, c.sy), c.expected, 4)) << c.where;
    // Beside the mask, the night.
    EXPECT_TRUE(Near(AtWorld(4.5f, 0), ToRgba(NIGHT))) << "beside the mask";
}
