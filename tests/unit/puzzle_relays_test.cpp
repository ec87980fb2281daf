// The puzzle's pointer relays on a real engine, driven by pointer events through the input queue:
// each raises its event once per tap, press, release or held frame, and the three that answer
// input stay silent while puzzle input is paused.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/components/OnMouseClickEvent.h"
#include "puzzle/components/OnMouseDownEvent.h"
#include "puzzle/components/OnMouseHeldEvent.h"
#include "puzzle/components/OnMouseUpEvent.h"
#include "puzzle_pointer_fixture.h"

namespace {

using Counts = std::vector<int>;  // clicks, downs, held frames, ups, ups as a button

// A 2 x 2 picture at the origin carrying all four relays, and the counts of their events.
class PuzzleRelaysTest : public PuzzlePointerTest {
protected:
    void SetUp() override {
        PuzzlePointerTest::SetUp();
        picture = Piece("Picture", {0, 0, 0}, {2, 2});
        click = picture->AddComponent<OnMouseClickEvent>();
        OnMouseDownEvent* down = picture->AddComponent<OnMouseDownEvent>();
        OnMouseHeldEvent* held = picture->AddComponent<OnMouseHeldEvent>();
        OnMouseUpEvent* up = picture->AddComponent<OnMouseUpEvent>();
        clicks = Count(click->onMouseClick);
        downs = Count(down->onMouseDown);
        holds = Count(held->onMouseHeld);
        ups = Count(up->onMouseUp);
        upsAsButton = Count(up->onMouseUpAsButton);
        Frames(1);
    }

    Counts Tally() const { return {*clicks, *downs, *holds, *ups, *upsAsButton}; }

    GameObject* picture = nullptr;
    OnMouseClickEvent* click = nullptr;
    std::shared_ptr<int> clicks, downs, holds, ups, upsAsButton;
};

struct TapCase {
    const char* name;
    Vec2 moved;  // reference pixels between press and release
    int clicks;
};

TEST_F(PuzzleRelaysTest, ATapClicksWhenItMovedLessThanTenPixels) {
    const std::vector<TapCase> cases = {
        {"still", {0, 0}, 1},
        {"9 pixels", {9, 0}, 1},
        {"10 pixels", {10, 0}, 0},
        {"10 pixels on the slant", {6, 8}, 0},
        {"9.9 pixels on the slant", {7, 7}, 1},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        *clicks = 0;
        Vec2 start = ScreenOf({0.25f, 0.25f});
        PointerAtScreen(RawInputKind::PointerDown, start);
        Frames(1);
        EXPECT_FLOAT_EQ(click->beginPosition.x, start.x);
        EXPECT_FLOAT_EQ(click->beginPosition.y, start.y);
        PointerAtScreen(RawInputKind::PointerMove, start + c.moved);
        Frames(1);
        PointerAtScreen(RawInputKind::PointerUp, start + c.moved);
        Frames(1);
        EXPECT_EQ(*clicks, c.clicks);
        Frames(1);
        EXPECT_EQ(*clicks, c.clicks);
    }
}

TEST_F(PuzzleRelaysTest, EachEventOncePerPressAndReleaseAndHeldEveryFrame) {
    Down({0, 0});
    Frames(1);
    EXPECT_EQ(Tally(), (Counts{0, 1, 1, 0, 0}));
    Frames(3);
    EXPECT_EQ(Tally(), (Counts{0, 1, 4, 0, 0}));
    Up({0, 0});
    Frames(1);
    EXPECT_EQ(Tally(), (Counts{1, 1, 4, 1, 1}));  // a release over it raises both up events
    Frames(3);
    EXPECT_EQ(Tally(), (Counts{1, 1, 4, 1, 1}));  // over it without the button: no hold
}

TEST_F(PuzzleRelaysTest, AReleaseElsewhereIsAnUpButNotAButtonUp) {
    Down({0, 0});
    Frames(1);
    Move({3, 3});
    Frames(1);
    Up({3, 3});
    Frames(1);
    EXPECT_EQ(Tally(), (Counts{0, 1, 1, 1, 0}));
}

TEST_F(PuzzleRelaysTest, AHoldCountsOverThePictureWhereverThePressBegan) {
    Down({3, 3});
    Frames(2);
    EXPECT_EQ(*holds, 0);
    Move({0.5f, 0.5f});
    Frames(3);
    EXPECT_EQ(Tally(), (Counts{0, 0, 3, 0, 0}));  // nothing else: the press was not on it
    Up({0.5f, 0.5f});
    Frames(1);
    EXPECT_EQ(Tally(), (Counts{0, 0, 3, 0, 0}));
}

TEST_F(PuzzleRelaysTest, WhileInputIsPausedOnlyTheHoldSpeaks) {
    interactable = false;
    Down({0, 0});
    Frames(3);
    Up({0, 0});
    Frames(1);
    EXPECT_EQ(Tally(), (Counts{0, 0, 3, 0, 0}));

    Down({0, 0});
    Frames(1);
    Move({3, 3});
    Frames(1);
    Up({3, 3});
    Frames(1);
    EXPECT_EQ(Tally(), (Counts{0, 0, 4, 0, 0}));
}

TEST_F(PuzzleRelaysTest, TheHoldGoesOnWhileTheApplicationIsPaused) {
    RawInputEvent pause;
    pause.kind = RawInputKind::Pause;
    InputQueue::Push(pause);
    Down({0, 0});
    Frames(2);
    EXPECT_TRUE(Input::IsPaused());
    EXPECT_EQ(*holds, 2);
}

// The same relays bound in scene data: a bound handler runs once per event.
class TapTally : public Component {
public:
    int taps = 0;
    void Tap() { ++taps; }
};

}  // namespace

DECLARE_COMPONENT(TapTally) {
    t.Base<Component>();
    t.Field("taps", &TapTally::taps);
    t.Method("Tap", &TapTally::Tap);
}

namespace {

TEST_F(EngineTest, ARelayBoundInASceneCallsItsHandlerOncePerTap) {
    WriteFile("scenes/relay.json", R"({
      "name": "Relay",
      "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 8}]},
        {"id": "tally", "name": "Tally", "components": [{"type": "TapTally"}]},
        {"name": "Picture", "components": [
          {"type": "BoxCollider", "size": [2, 2]},
          {"type": "OnMouseClickEvent", "onMouseClick": [{"target": {"ref": "tally"}, "component": "TapTally", "method": "Tap"}]}
        ]}
      ]
    })");
    WriteSceneList({"scenes/relay.json"});
    engine->LoadScene(0);
    Frames(1);
    TapTally* tally = engine->FindObjectOfType<TapTally>();
    ASSERT_NE(tally, nullptr);
    Screen::SetReferenceResolution(640, 1024);
    Screen::SetWindowSize(640, 1024);
    InputQueue::Take();
    Input::Install(*engine);
    Picking::Install(*engine);
    Frames(1);
    RawInputEvent e;
    e.position = {320, 512};
    e.kind = RawInputKind::PointerDown;
    InputQueue::Push(e);
    Frames(1);
    e.kind = RawInputKind::PointerUp;
    InputQueue::Push(e);
    Frames(2);
    EXPECT_EQ(tally->taps, 1);
    Picking::Uninstall(*engine);
    Input::Uninstall(*engine);
    Screen::SetReferenceResolution(1920, 1080);
    Screen::SetWindowSize(1920, 1080);
}

}  // namespace
