// The on-screen joystick through real pointer events on a screen canvas: the knob's clamp, the
// published direction, the release glide, the first touch on a handheld, and the keyboard.
#include "characters_fixture.h"

namespace {

class CharactersStickTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        stick = MakeJoystick();
        stick->onMoving.AddListener([this] { ++moved; });
        stick->onEndMoving.AddListener([this] { ++ended; });
        Frames(1);  // laid out; the rest point is taken
    }
    Vec3 Knob() const { return stick->pointer->localPosition; }
    // A press at the centre, then a drag to `offset` (far enough to begin a drag).
    void DragTo(Vec2 offset) {
        StickDown({0, 0});
        Frames(1);
        StickMove(offset);
        Frames(1);
    }

    AnalogStick* stick = nullptr;
    int moved = 0, ended = 0;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(CharactersStickTest, TheKnobFollowsWithinItsRadiusAndTheDirectionIsAUnitVector) {
    EXPECT_EQ(AnalogStick::instance.Get(), stick);
    ExpectNear(stick->originalPosition, {0, 0, 0});
    struct Case {
        Vec2 drag;
        Vec3 knob, direction;
    };
    for (Case c : {Case{{200, 0}, {80, 0, 0}, {1, 0, 0}}, Case{{40, 30}, {40, 30, 0}, {0.8f, 0.6f, 0}},
                   Case{{-300, -400}, {-48, -64, 0}, {-0.6f, -0.8f, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y);
        DragTo(c.drag);
        ExpectNear(Knob(), c.knob);
        ExpectNear(stick->direction, c.direction);
        StickUp(c.drag);
        Frames(10);
    }
}

TEST_F(CharactersStickTest, APressOnTheRestPointGivesAZeroDirectionAndStillCountsAsMoving) {
    stick->direction = {1, 0, 0};
    StickDown({0, 0});
    Frames(1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(stick->direction, (Vec3{0, 0, 0}));  // zero, not a NaN from a zero-length normalise
    EXPECT_EQ(AnalogStick::DirectionOf({1e-7f, 0, 0}), (Vec3{0, 0, 0}));
}

TEST_F(CharactersStickTest, AFewPixelsRightAfterThePressMoveTheKnobAndGiveADirection) {
    // Far below the interface's 10-pixel drag threshold: the stick has none.
    StickDown({0, 0});
    Frames(1);
    StickMove({3, 0});
    Frames(1);
    EXPECT_EQ(moved, 2);
    ExpectNear(Knob(), {3, 0, 0});
    ExpectNear(stick->direction, {1, 0, 0});

    // And every later move while held, however small.
    StickMove({3, -2});
    Frames(1);
    EXPECT_EQ(moved, 3);
    ExpectNear(Knob(), {3, -2, 0});
    ExpectNear(stick->direction, Vec3{3, -2, 0}.Normalized());
}

TEST_F(CharactersStickTest, ReleaseGlidesTheKnobHomeInATenthOfASecondAndKeepsTheDirection) {
    DragTo({200, 0});
    int movedBefore = moved;
    StickUp({200, 0});
    Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(moved, movedBefore);  // a release is not a move
    EXPECT_GT(Knob().x, 0.0f);      // on its way, not there at once
    Frames(6);                      // 0.1 s after the release
    ExpectNear(Knob(), {0, 0, 0});
    ExpectNear(stick->direction, {1, 0, 0});
    Frames(5);
    EXPECT_EQ(ended, 1);
}

TEST_F(CharactersStickTest, OnAHandheldTheFirstTouchCountsWhicheverFingerPressedTheStick) {
    Input::SetDeviceType(DeviceType::Handheld);
    // Finger 0 rests far to the right of the stick; finger 1 presses the stick's centre.
    StickDown({400, 0}, 0);
    Frames(1);
    StickDown({0, 0}, 1);
    Frames(1);
    EXPECT_EQ(moved, 1);
    ExpectNear(Knob(), {80, 0, 0});
    ExpectNear(stick->direction, {1, 0, 0});
}

TEST_F(CharactersStickTest, HeldKeysSteerLikeTheStickAndLetGoLikeARelease) {
    Key("Right", true);
    Key("W", true);
    Frames(3);
    EXPECT_EQ(moved, 3);  // every frame the keys are held
    float h = std::sqrt(0.5f);
    ExpectNear(stick->direction, {h, h, 0});
    ExpectNear(Knob(), {80 * h, 80 * h, 0});
    Key("W", false);
    Frames(1);
    ExpectNear(stick->direction, {1, 0, 0});
    Key("Right", false);
    Frames(1);
    Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(moved, 4);

    // A pointer on the stick wins over the keys.
    DragTo({0, 50});
    Key("Left", true);
    Frames(2);
    ExpectNear(stick->direction, {0, 1, 0});
    Key("Left", false);
}
