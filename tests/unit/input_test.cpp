// The input layer on a real engine: raw events queued as the backends and the driver queue them,
// applied at the start of each frame.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputEvents.h"

namespace {

// Fixture for tests that queue raw events, run a frame and read the resulting state. The helpers
// only queue, so nothing they send shows in Input until Frame() runs.
class InputTest : public testing::Test {
protected:
    void SetUp() override {
        // The queue is reached through static calls and is not part of the engine, so events left
        // by an earlier test could otherwise land in this test's first frame.
        InputQueue::Take();
        Input::Install(engine);
    }
    void TearDown() override {
        // Runs while the engine member still exists, as the fixture is destroyed after TearDown.
        Input::Uninstall(engine);
        InputQueue::Take();
    }

    // Finger -1 stands for the mouse; touches pass an id of their own.
    static void Pointer(RawInputKind kind, Vec2 at, int finger = -1) {
        RawInputEvent e;
        e.kind = kind;
        e.position = at;
        e.finger = finger;
        InputQueue::Push(e);
    }
    static void Key(const std::string& key, bool down) {
        RawInputEvent e;
        e.kind = RawInputKind::Key;
        e.key = key;
        e.down = down;
        InputQueue::Push(e);
    }
    void Frame() { engine.RunFrame(); }

    // The test framework builds a new fixture for every test, so each one starts with its own
    // engine.
    Engine engine{{"", 0}};
};

TEST_F(InputTest, KeysGoDownAreHeldAndGoUpOnePerFrame) {
    Key("Left", true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("Left"));
    EXPECT_TRUE(Input::GetKey("Left"));
    EXPECT_FALSE(Input::GetKeyUp("Left"));
    EXPECT_FALSE(Input::GetKey("Right"));

    Key("Left", true);  // auto-repeat from the keyboard is not a new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("Left"));
    EXPECT_TRUE(Input::GetKey("left"));  // names match without regard to case

    Key("Left", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("Left"));
    EXPECT_FALSE(Input::GetKey("Left"));

    // With no new events the release is gone: it is reported for a single frame.
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("Left"));
}

// A tap shorter than a frame must not be lost: both the press and the release are reported, while
// the key and the button already read as not held.
TEST_F(InputTest, PressAndReleaseInsideOneFrameCountBoth) {
    Key("E", true);
    Key("E", false);
    Pointer(RawInputKind::PointerDown, {100, 200});
    Pointer(RawInputKind::PointerMove, {110, 200});
    Pointer(RawInputKind::PointerUp, {120, 210});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("E"));
    EXPECT_TRUE(Input::GetKeyUp("E"));
    EXPECT_FALSE(Input::GetKey("E"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Touch mouse = Input::PrimaryPointer();
    // The press position stays at the down event, (100, 200), despite the move that follows; the
    // release position comes from the up event.
    EXPECT_EQ(mouse.pressPosition, Vec2(100, 200));
    EXPECT_EQ(mouse.releasePosition, Vec2(120, 210));

    Frame();
    EXPECT_FALSE(Input::GetKeyDown("E"));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, JumpIsSpaceAndTheWheelAndTextLastOneFrame) {
    Key("Space", true);
    RawInputEvent wheel;
    wheel.kind = RawInputKind::Wheel;
    wheel.wheel = 1;
    InputQueue::Push(wheel);
    wheel.wheel = 0.5f;
    // Two wheel events in one frame add up, 1 + 0.5 = 1.5, just as the two pieces of text below
    // are joined in the order they were queued.
    InputQueue::Push(wheel);
    RawInputEvent text;
    text.kind = RawInputKind::Text;
    text.text = "par";
    InputQueue::Push(text);
    text.text = "is";
    InputQueue::Push(text);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1.5f);
    EXPECT_EQ(Input::TextThisFrame(), "paris");

    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    // No release was queued, so the button stays held while the press, the wheel and the text are
    // cleared.
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(Input::TextThisFrame(), "");
}

TEST_F(InputTest, TouchesCarryFingerIdsPhasesAndMovementSinceTheLastFrame) {
    // The id 7 differs from the list index 0, so mixing up the two would fail the checks below.
    Pointer(RawInputKind::PointerDown, {100, 100}, 7);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the mouse view follows the first touch

    // Finger 3 has the lower id but landed later; it is listed second and does not become the
    // primary.
    Pointer(RawInputKind::PointerDown, {500, 300}, 3);
    Pointer(RawInputKind::PointerMove, {104, 97}, 7);
    Pointer(RawInputKind::PointerMove, {110, 90}, 7);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
    EXPECT_EQ(first.fingerId, 7);
    EXPECT_EQ(first.phase, TouchPhase::Moved);
    // Movement is measured from the previous frame, (110, 90) - (100, 100), and not from the
    // intermediate move, which would give (6, -7).
    EXPECT_EQ(first.deltaPosition, Vec2(10, -10));
    EXPECT_EQ(second.fingerId, 3);
    EXPECT_EQ(second.phase, TouchPhase::Began);
    EXPECT_EQ(Input::PrimaryPointer().fingerId, 7);
    EXPECT_EQ(Input::MousePosition(), Vec2(110, 90));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // a second finger is not a new press of the primary

    // A frame without events turns both Began and Moved into a resting touch with no movement.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    // The first finger lifts: listed once more as ended, then the second one is the primary.
    Pointer(RawInputKind::PointerUp, {112, 90}, 7);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Checked with ASSERT because the next line dereferences the result.
    ASSERT_TRUE(Input::FindTouch(7));
    EXPECT_EQ(Input::FindTouch(7)->releasePosition, Vec2(112, 90));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::FindTouch(7));
    Touch primary = Input::PrimaryPointer();
    EXPECT_EQ(primary.fingerId, 3);
    EXPECT_TRUE(primary.held);
    EXPECT_FALSE(primary.pressed);  // taking over as primary is not a press

    Pointer(RawInputKind::PointerUp, {500, 300}, 3);
    // The first of these two frames lists the finger as ended, and the second drops it.
    Frame();
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::PrimaryPointer().fingerId, -1);
    EXPECT_EQ(Input::MousePosition(), Vec2(500, 300));  // where the last finger was
}

// A move or an up without a down before it creates no touch and reports no release, so a stray
// event cannot look like a click.
TEST_F(InputTest, MovesOfAFingerThatIsNotDownAreIgnored) {
    Pointer(RawInputKind::PointerMove, {10, 10}, 2);
    Pointer(RawInputKind::PointerUp, {10, 10}, 2);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PauseAndResumeRaiseTheEventOnChangesOnly) {
    std::vector<bool> raised;
    int listener = Input::onApplicationPause.AddListener([&](bool paused) { raised.push_back(paused); });
    // A frame runs after each event, so the repeated Pause arrives when the state is already
    // paused. IsPaused() is checked three times, but the listener is called just for true and then
    // false.
    for (RawInputKind kind : {RawInputKind::Pause, RawInputKind::Pause, RawInputKind::Resume}) {
        RawInputEvent e;
        e.kind = kind;
        InputQueue::Push(e);
        Frame();
        EXPECT_EQ(Input::IsPaused(), kind == RawInputKind::Pause);
    }
    // The listener holds a reference to the local vector and the event outlives this test, so it
    // must be removed before the vector goes away.
    Input::onApplicationPause.RemoveListener(listener);
    EXPECT_FALSE(Input::IsPaused());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST(InputLanguage, LocaleNamesMapToSystemLanguageNumbers) {
    struct Case {
        const char* locale;
        int language;
    };
    // The language is matched without regard to case, and the encoding after the dot does not
    // matter. For Chinese the script decides before the region: zh-Hans-HK gives 40 although zh_HK
    // gives 41, and plain zh has a number of its own, 6. Unknown is 42 and not 0, since 0 is a
    // real language here (af). The three-letter "eng" is not cut down to "en".
    const Case cases[] = {
        {"fr_FR.UTF-8", 14}, {"de", 15},          {"de_AT@euro", 15},  {"en_US.UTF-8", 10}, {"EN_gb", 10},
        {"pt-BR", 28},       {"ja_JP.eucJP", 22}, {"nb_NO", 26},       {"nn", 26},          {"no_NO", 26},
        {"sh", 31},          {"hr_HR", 31},       {"sr_RS@latin", 31}, {"bs", 31},          {"he_IL", 17},
        {"iw", 17},          {"id_ID", 20},       {"uk_UA", 38},       {"vi", 39},          {"af_ZA", 0},
        {"zh_CN.UTF-8", 40}, {"zh_SG", 40},       {"zh_TW", 41},       {"zh_HK.Big5", 41},  {"zh-Hant", 41},
        {"zh-Hans-HK", 40},  {"zh", 6},           {"C", 42},           {"POSIX", 42},       {"", 42},
        {"xx_YY", 42},       {"eng", 42},
    };
    for (const Case& c : cases) EXPECT_EQ(Input::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(InputDevice, TypeAndLanguageAreSettable) {
    // The language is static state shared with other tests, so it is saved here and put back at
    // the end.
    int before = Input::SystemLanguage();
    Input::SetDeviceType(DeviceType::Handheld);
    EXPECT_FALSE(Input::IsDesktop());
    Input::SetDeviceType(DeviceType::Desktop);
    EXPECT_TRUE(Input::IsDesktop());
    Input::SetSystemLanguage(14);
    EXPECT_EQ(Input::SystemLanguage(), 14);
    Input::SetSystemLanguage(99);            // out of range reads as unknown
    EXPECT_EQ(Input::SystemLanguage(), 42);  // the number of "unknown"
    Input::SetSystemLanguage(before);
}

}  // namespace
