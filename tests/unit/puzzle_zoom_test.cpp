// The pinch and wheel zoom on a picture with a 2 x 2 box collider at the world's origin, which a
// 1920 x 1080 screen with a camera showing 10.8 units top to bottom draws over the screen pixels
// 860..1060 x 440..640. Frames last 1/60 s unless a test says otherwise. A wheel notch zooms by
// 3 x the frame time whatever its size, towards the player enlarging; a pinch changes the zoom by
// (previous distance - current distance) x -0.35 x the frame time, the distances between the two
// fingers in screen pixels; the factor stays in [minZoom, maxZoom] and the target's z scale is 1.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "puzzle/components/ZoomManager.h"
#include "puzzle_host_fixture.h"
#include "ui_fixture.h"

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr float PINCH_GAIN = -0.35f;
constexpr float WHEEL_GAIN = 3;

class ZoomTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        picture = engine->CreateObject("Picture");
        picture->AddComponent<BoxCollider>()->size = {2, 2};
        zoomer = picture->AddComponent<ZoomManager>();
        zoomer->minZoom = 0.5f;
        zoomer->maxZoom = 3;
        zoomer->onZoomChanged.AddListener([this] { ++changes; });
        engine->RunFrame();
    }
    void TearDown() override {
        ForgetGateHost();
        UiTest::TearDown();
    }
    static void Send(RawInputKind kind, Vec2 screen, int finger) {
        RawInputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = screen;
        InputQueue::Push(e);
    }
    static void Wheel(float notch) {
        RawInputEvent e;
        e.kind = RawInputKind::Wheel;
        e.wheel = notch;
        InputQueue::Push(e);
    }
    // The mouse over a screen point, the wheel turned by `notch`, one frame.
    void WheelAt(Vec2 screen, float notch, Ticks frame = FRAME_TICKS) {
        Send(RawInputKind::PointerMove, screen, -1);
        Wheel(notch);
        engine->RunFrame(frame);
    }
    // Two fingers down at screen points, one frame.
    void TwoDown(Vec2 a, Vec2 b) {
        Send(RawInputKind::PointerDown, a, 0);
        Send(RawInputKind::PointerDown, b, 1);
        engine->RunFrame();
    }
    // Both fingers moved to screen points, one frame.
    void TwoMove(Vec2 a, Vec2 b) {
        Send(RawInputKind::PointerMove, a, 0);
        Send(RawInputKind::PointerMove, b, 1);
        engine->RunFrame();
    }
    static float PinchStep(float previous, float current) {
        return (previous - current) * PINCH_GAIN * FRAME;
    }
    void ExpectScale(float zoom) {
        EXPECT_FLOAT_EQ(zoomer->zoom, zoom);
        EXPECT_FLOAT_EQ(picture->localScale.x, zoom);
        EXPECT_FLOAT_EQ(picture->localScale.y, zoom);
        EXPECT_FLOAT_EQ(picture->localScale.z, 1);
    }

    GameObject* picture = nullptr;
    ZoomManager* zoomer = nullptr;
    int changes = 0;
};

TEST_F(ZoomTest, AWheelNotchZoomsByThreeTimesTheFrameTimeWhateverItsSize) {
    struct Step {
        float notch;
        Ticks frame;
        float zoom;
    };
    // Each step starts where the last ended.
    const Step steps[] = {
        {1, FRAME_TICKS, 1 + WHEEL_GAIN * FRAME},
        {5, FRAME_TICKS, 1 + 2 * WHEEL_GAIN * FRAME},
        {0.01f, FRAME_TICKS, 1 + 3 * WHEEL_GAIN * FRAME},
        {-1, FRAME_TICKS, 1 + 2 * WHEEL_GAIN * FRAME},
        {-40, FRAME_TICKS, 1 + WHEEL_GAIN * FRAME},
        {1, 2 * FRAME_TICKS, 1 + 3 * WHEEL_GAIN * FRAME},  // a frame twice as long zooms twice as far
        {0, FRAME_TICKS, 1 + 3 * WHEEL_GAIN * FRAME},
    };
    for (const Step& s : steps) {
        WheelAt({960, 540}, s.notch, s.frame);
        ExpectScale(s.zoom);
    }
    EXPECT_EQ(changes, 6);  // every turn of the wheel, not the still frame
}

TEST_F(ZoomTest, TheWheelZoomsOnlyWithThePointerOverTheColliderAndTheGateOpen) {
    WheelAt({1100, 540}, 1);  // beside the picture
    ExpectScale(1);
    bool open = false;
    OpenGateHost(*engine, [&open] { return open; });
    WheelAt({960, 540}, 1);
    ExpectScale(1);
    open = true;
    WheelAt({1050, 630}, 1);  // near its corner
    ExpectScale(1 + WHEEL_GAIN * FRAME);
    EXPECT_EQ(changes, 1);
}

TEST_F(ZoomTest, TheWheelStopsAtTheLimits) {
    for (int i = 0; i < 60; ++i) WheelAt({960, 540}, 1);  // 3 x 1 s would reach 4
    ExpectScale(3);
    for (int i = 0; i < 60; ++i) WheelAt({960, 540}, -1);
    ExpectScale(0.5f);
}

TEST_F(ZoomTest, SpreadingTwoFingersEnlargesAndPinchingShrinksWithinTheLimits) {
    TwoDown({940, 540}, {980, 540});
    EXPECT_TRUE(zoomer->zooming);
    ExpectScale(1);
    TwoMove({900, 540}, {1020, 540});  // 40 px apart to 120
    float zoom = 1 + PinchStep(40, 120);
    ExpectScale(zoom);
    EXPECT_GT(zoom, 1);
    TwoMove({930, 540}, {990, 540});  // 120 to 60
    zoom += PinchStep(120, 60);
    ExpectScale(zoom);
    TwoMove({0, 0}, {1920, 1080});  // far past the largest zoom
    ExpectScale(3);
    TwoMove({959, 540}, {961, 540});
    ExpectScale(0.5f);
}

TEST_F(ZoomTest, APinchStartsOnlyInTheFirstFrameWithBothFingersOnTheCollider) {
    TwoDown({940, 540}, {1200, 540});  // the second finger beside the picture
    TwoMove({930, 540}, {1070, 540});  // still beside it (its edge is at 1060)
    EXPECT_FALSE(zoomer->zooming);
    ExpectScale(1);
    EXPECT_EQ(changes, 0);
    TwoMove({930, 540}, {1050, 540});  // both on it: the pinch starts, with this frame's movement
    EXPECT_TRUE(zoomer->zooming);
    ExpectScale(1 + PinchStep(140, 120));
    TwoMove({500, 540}, {1500, 540});  // once started it goes on off the collider
    ExpectScale(3);
}

TEST_F(ZoomTest, AThirdFingerOrALiftedOneEndsThePinch) {
    TwoDown({940, 540}, {980, 540});
    ASSERT_TRUE(zoomer->zooming);
    Send(RawInputKind::PointerDown, {960, 600}, 2);
    engine->RunFrame();
    EXPECT_FALSE(zoomer->zooming);
    TwoMove({900, 540}, {1020, 540});  // three fingers down: no pinch
    ExpectScale(1);

    Send(RawInputKind::PointerUp, {960, 600}, 2);
    engine->RunFrame();  // the lifted finger is still listed in the frame it lifted
    engine->RunFrame();
    EXPECT_TRUE(zoomer->zooming);  // two again, both on the picture: a new pinch
    Send(RawInputKind::PointerUp, {1020, 540}, 1);
    engine->RunFrame();
    engine->RunFrame();
    EXPECT_FALSE(zoomer->zooming);
    Send(RawInputKind::PointerMove, {700, 540}, 0);
    engine->RunFrame();
    ExpectScale(1);
}

TEST_F(ZoomTest, ThePinchWorksWhileTheGateIsClosed) {
    OpenGateHost(*engine, [] { return false; });
    TwoDown({940, 540}, {980, 540});
    TwoMove({900, 540}, {1020, 540});
    ExpectScale(1 + PinchStep(40, 120));
}

TEST_F(ZoomTest, AnotherTargetIsScaledFromTheOwnScale) {
    GameObject* other = engine->CreateObject("Other");
    GameObject* frame = engine->CreateObject("Frame");
    frame->localPosition = {4, 0, 0};  // screen pixels 1260..1460, clear of the picture
    frame->localScale = {2, 2, 2};
    frame->AddComponent<BoxCollider>()->size = {1, 1};
    auto* zoom = frame->AddComponent<ZoomManager>();
    zoom->minZoom = 0.5f;
    zoom->maxZoom = 3;
    zoom->zoomTarget = other;
    engine->RunFrame();
    EXPECT_FLOAT_EQ(zoom->zoom, 2);
    WheelAt({1400, 540}, 1);
    EXPECT_FLOAT_EQ(other->localScale.x, 2 + WHEEL_GAIN * FRAME);
    EXPECT_FLOAT_EQ(other->localScale.z, 1);
    EXPECT_EQ(frame->localScale, (Vec3{2, 2, 2}));
}

TEST_F(ZoomTest, ALevelScriptSetsTheZoomAndAppliesItClamped) {
    zoomer->zoom = 10;
    zoomer->OnZoomChanged();
    ExpectScale(3);
    EXPECT_EQ(changes, 1);
}

}  // namespace
