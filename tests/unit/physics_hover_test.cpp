// The hover hook of colliders: it reaches a component every frame the pointer is over its collider,
// also when the collider moves under a pointer that stands still, and the hover pick behind it
// does not run at all while no live component takes the hook. A 1920 x 1080 screen and a main
// camera showing 10.8 world units top to bottom: one unit is 100 reference pixels, the world
// origin the screen's centre.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Picking.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {

// Counts the frames the pointer was over its object's collider.
class Hovered : public Component {
public:
    int frames = 0;
    void OnPointerOver() override { ++frames; }
};

// Takes presses only, never the hover hook.
class Pressable : public Component {
public:
    int presses = 0;
    void OnPointerPressed() override { ++presses; }
};

class HoverTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetWindowSize(1920, 1080);
        Screen::SetReferenceResolution(1920, 1080);
        InputQueue::Take();
        Input::Install(engine);
        Picking::Install(engine);
        GameObject* camera = engine.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->orthographicSize = 5.4f;
    }
    void TearDown() override {
        Picking::Uninstall(engine);
        Input::Uninstall(engine);
        InputQueue::Take();
    }
    // A 2 x 2 box centred at `at`.
    GameObject* Box(const std::string& name, Vec2 at) {
        GameObject* o = engine.CreateObject(name);
        o->localPosition = Vec3(at);
        o->AddComponent<BoxCollider>()->size = {2, 2};
        return o;
    }
    static void MoveTo(Vec2 world) {
        RawInputEvent e;
        e.kind = RawInputKind::PointerMove;
        e.position = {960 + world.x * 100, 540 - world.y * 100};
        InputQueue::Push(e);
    }

    Engine engine{{"", 0}};
};

}  // namespace

TEST_F(HoverTest, OverFiresEveryFrameTheColliderIsUnderThePointerWhoeverMoved) {
    GameObject* box = Box("Box", {0, 0});
    auto* hovered = box->AddComponent<Hovered>();
    MoveTo({0.5f, 0.5f});
    engine.RunFrame();
    struct Step {
        const char* what;
        std::function<void()> act;
        int frames;  // run after the act
        int hoveredFrames;
    };
    std::vector<Step> steps = {
        {"the pointer stands still over it", [] {}, 3, 3},
        {"the box moved away under it",
         [&] {
             box->localPosition = {5, 0, 0};
         },
         2, 0},
        {"the box moved back",
         [&] {
             box->localPosition = {0, 0, 0};
         },
         2, 2},
        {"the pointer moved off",
         [] {
             MoveTo({-3, 0});
         },
         2, 0},
        {"the pointer moved on again",
         [] {
             MoveTo({-0.5f, -0.5f});
         },
         1, 1},
        {"a box made over it, on top",
         [&] {
             Box("Cover", {0, 0});
         },
         2, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        hovered->frames = 0;
        for (int i = 0; i < step.frames; ++i) engine.RunFrame();
        EXPECT_EQ(hovered->frames, step.hoveredFrames);
    }
}

TEST_F(HoverTest, TheHoverPickRunsOnlyWhileSomeLiveComponentTakesTheHook) {
    GameObject* box = Box("Box", {0, 0});
    auto* pressable = box->AddComponent<Pressable>();
    MoveTo({0, 0});
    Hovered* taker = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        long picks;  // in three frames
    };
    std::vector<Step> steps = {
        {"only a component that takes presses", [] {}, 0},
        {"a hover taker added elsewhere",
         [&] { taker = engine.CreateObject("Elsewhere")->AddComponent<Hovered>(); }, 3},
        {"the taker switched off", [&] { taker->SetEnabled(false); }, 0},
        {"switched on again", [&] { taker->SetEnabled(true); }, 3},
        {"its object hidden", [&] { taker->Object()->SetActive(false); }, 0},
        {"shown, then the taker destroyed",
         [&] {
             taker->Object()->SetActive(true);
             engine.Destroy(taker);
             engine.RunFrame();  // it goes at the end of this frame
         },
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        long before = Picking::HoverPicks();
        for (int i = 0; i < 3; ++i) engine.RunFrame();
        EXPECT_EQ(Picking::HoverPicks() - before, step.picks);
    }
    // Presses still reach the collider with nobody hovering.
    RawInputEvent down;
    down.kind = RawInputKind::PointerDown;
    down.position = {960, 540};
    InputQueue::Push(down);
    engine.RunFrame();
    EXPECT_EQ(pressable->presses, 1);
}
