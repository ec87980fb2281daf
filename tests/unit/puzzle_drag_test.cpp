// The puzzle's drag components on a real engine, driven by pointer events through the input queue:
// a dragged piece's view band and limits, which finger owns a drag, the glide back, drops on and
// off their target, a dragged interface element and the drag events of a collider.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/components/DragChild.h"
#include "puzzle/components/DragManager.h"
#include "puzzle/components/DropCheckComplete.h"
#include "puzzle/components/OnDragEvent.h"
#include "puzzle/components/UIDragManager.h"
#include "puzzle_pointer_fixture.h"

namespace {

constexpr int FRAMES_PER_SECOND = 60;

void ExpectAt(GameObject* o, Vec3 expected, float tolerance = 1e-4f) {
    Vec3 p = o->Position();
    EXPECT_NEAR(p.x, expected.x, tolerance);
    EXPECT_NEAR(p.y, expected.y, tolerance);
    EXPECT_NEAR(p.z, expected.z, tolerance);
}

class PuzzleDragTest : public PuzzlePointerTest {
protected:
    void SetUp() override {
        PuzzlePointerTest::SetUp();
        RegisterFeedbackProbe<RightAnswerProbe>("RightAnswer");
        RegisterFeedbackProbe<WrongAnswerProbe>("WrongAnswer");
    }

    // A piece that can be dragged anywhere, its first frame run.
    DragManager* FreePiece(GameObject*& piece, Vec3 at = {0, 0, 0}) {
        piece = Piece("Piece", at);
        DragManager* drag = piece->AddComponent<DragManager>();
        drag->clampV = drag->clampH = false;
        Frames(1);
        return drag;
    }

    // Press at `from`, one frame, move to `to`, one frame, release there, one frame.
    void DragAndDrop(Vec2 from, Vec2 to) {
        Down(from);
        Frames(1);
        Move(to);
        Frames(1);
        Up(to);
        Frames(1);
    }
};

struct BandCase {
    const char* name;
    std::function<void(DragManager&)> configure;
    Vec2 cameraAt;
    Vec2 to;
    Vec2 expected;
};

// An orthographic size of 5 on this 0.625 screen: the view band is y in [-5, 5] and x in
// [-3.125, 3.125], less the margins (top 2 and bottom 1 by default), measured from the world origin.
TEST_F(PuzzleDragTest, ViewBandThenLimitsInTheirOrder) {
    auto none = [](DragManager&) {};
    const std::vector<BandCase> cases = {
        {"inside the band", none, {0, 0}, {1, 2}, {1, 2}},
        {"no higher than 3", none, {0, 0}, {0, 4.5f}, {0, 3}},
        {"no lower than -4", none, {0, 0}, {0, -4.8f}, {0, -4}},
        {"right edge", none, {0, 0}, {3.5f, 0}, {3.125f, 0}},
        {"left edge", none, {0, 0}, {-3.5f, 0}, {-3.125f, 0}},
        {"left margin", [](DragManager& d) { d.LOffset = 1; }, {0, 0}, {-2.5f, 0}, {-2.125f, 0}},
        {"right margin", [](DragManager& d) { d.ROffset = 0.5f; }, {0, 0}, {2.9f, 0}, {2.625f, 0}},
        {"top margin", [](DragManager& d) { d.TOffset = 4; }, {0, 0}, {0, 1.5f}, {0, 1}},
        {"no vertical band", [](DragManager& d) { d.clampV = false; }, {0, 0}, {0, 4.5f}, {0, 4.5f}},
        {"no horizontal band", [](DragManager& d) { d.clampH = false; }, {0, 0}, {3.5f, 0}, {3.5f, 0}},
        {"lower limit of x",
         [](DragManager& d) {
             d.minX = true;
             d.minXValue = 1;
         },
         {0, 0},
         {0.5f, 0},
         {1, 0}},
        {"upper limit of y",
         [](DragManager& d) {
             d.maxY = true;
             d.maxYValue = 2.5f;
         },
         {0, 0},
         {0, 2.9f},
         {0, 2.5f}},
        {"a limit applies after the band",
         [](DragManager& d) {
             d.minY = true;
             d.minYValue = 3.5f;
         },
         {0, 0},
         {0, 0},
         {0, 3.5f}},
        {"a wide limit leaves the band",
         [](DragManager& d) {
             d.maxY = true;
             d.maxYValue = 10;
         },
         {0, 0},
         {0, 4.5f},
         {0, 3}},
        {"upper limit of x after the lower",
         [](DragManager& d) {
             d.minX = d.maxX = true;
             d.minXValue = 2;
             d.maxXValue = 1;
         },
         {0, 0},
         {0, 0},
         {1, 0}},
        {"upper limit of y after the lower",
         [](DragManager& d) {
             d.minY = d.maxY = true;
             d.minYValue = 1;
             d.maxYValue = 0.5f;
         },
         {0, 0},
         {0, 0},
         {0, 0.5f}},
        {"the band does not follow the camera", none, {2, 1}, {4.5f, 3.5f}, {3.125f, 3}},
        {"margins wider than the view: the high end",
         [](DragManager& d) { d.TOffset = 9.5f; },
         {0, 0},
         {0, 2},
         {0, -4.5f}},
    };
    camera->orthographicSize = 5;
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        cameraObject->localPosition = {c.cameraAt.x, c.cameraAt.y, -10};
        GameObject* piece = Piece("Piece", {0, 0, 0.5f});
        DragManager* drag = piece->AddComponent<DragManager>();
        c.configure(*drag);
        Frames(1);
        DragAndDrop({0, 0}, c.to);
        ExpectAt(piece, {c.expected.x, c.expected.y, 0.5f});
        engine->Destroy(piece);
        Frames(1);
    }
}

TEST_F(PuzzleDragTest, KeepsTheOffsetFromThePressAndItsOwnZ) {
    GameObject* piece = Piece("Piece", {1, 1, 2}, {2, 2});
    DragManager* drag = piece->AddComponent<DragManager>();
    Frames(1);
    EXPECT_EQ(drag->targetTr.Get(), piece);
    ExpectAt(piece, {1, 1, 2});
    EXPECT_FLOAT_EQ(drag->originalPosition.x, 1);

    Down({1.5f, 0.5f});
    Frames(1);
    EXPECT_TRUE(drag->mouseDown);
    EXPECT_FALSE(drag->mouseUp);
    EXPECT_EQ(drag->fingerID, -100);  // the mouse names no finger
    EXPECT_FLOAT_EQ(drag->delta.x, -0.5f);
    EXPECT_FLOAT_EQ(drag->delta.y, 0.5f);
    Move({-1, -2});
    Frames(1);
    ExpectAt(piece, {-1.5f, -1.5f, 2});
    Up({-1, -2});
    Frames(1);
    EXPECT_FALSE(drag->mouseDown);
    EXPECT_TRUE(drag->mouseUp);
    Move({2, 2});
    Frames(1);
    ExpectAt(piece, {-1.5f, -1.5f, 2});  // released: the pointer no longer carries it
}

TEST_F(PuzzleDragTest, MovesItsTargetWhenOneIsSet) {
    GameObject* picture = engine->CreateObject("Picture");
    picture->localPosition = {-2, 0, 1};
    GameObject* handle = Piece("Handle", {2, 0, 0});
    DragManager* drag = handle->AddComponent<DragManager>();
    drag->targetTr = picture;
    drag->goBackOnMouseUp = true;
    Frames(1);
    EXPECT_FLOAT_EQ(drag->originalPosition.x, -2);

    Down({2, 0});
    Frames(1);
    Move({3, 1});
    Frames(1);
    ExpectAt(picture, {-1, 1, 1});
    ExpectAt(handle, {2, 0, 0});
    Up({3, 1});
    Frames(FRAMES_PER_SECOND);
    ExpectAt(picture, {-2, 0, 1});
}

TEST_F(PuzzleDragTest, TheFirstFingerOwnsTheDragUntilItLifts) {
    GameObject* piece;
    DragManager* drag = FreePiece(piece);

    Down({0, 0}, 3);
    Frames(1);
    EXPECT_EQ(drag->fingerID, 3);
    Down({0.2f, 0.2f}, 5);  // a second finger on the piece takes nothing
    Frames(1);
    EXPECT_EQ(drag->fingerID, 3);
    Move({1, 0}, 3);
    Frames(1);
    ExpectAt(piece, {1, 0, 0});
    Move({-2, -2}, 5);
    Frames(1);
    ExpectAt(piece, {1, 0, 0});
    Move({1, 2}, 3);
    Move({3, 3}, 5);
    Frames(1);
    ExpectAt(piece, {1, 2, 0});

    Up({1, 2}, 3);
    Frames(1);
    EXPECT_TRUE(drag->mouseUp);
    Move({-3, 1}, 5);
    Frames(1);
    Move({-1, 1}, 5);
    Frames(1);
    ExpectAt(piece, {1, 2, 0});
    Up({-1, 1}, 5);
    Frames(1);
    ExpectAt(piece, {1, 2, 0});
}

TEST_F(PuzzleDragTest, APressByALaterFingerReachesNothing) {
    // The first touch in the list is the pointer: a finger that came down after another one
    // presses nothing, so it never starts a drag of its own.
    GameObject* piece;
    DragManager* drag = FreePiece(piece);
    Down({-3, -3}, 1);
    Frames(1);
    Down({0, 0}, 2);
    Frames(1);
    EXPECT_FALSE(drag->mouseDown);
    Move({1, 1}, 2);
    Frames(1);
    ExpectAt(piece, {0, 0, 0});
}

TEST_F(PuzzleDragTest, GoesBackLinearlyInThreeTenthsOfASecond) {
    GameObject* piece;
    DragManager* drag = FreePiece(piece);
    drag->goBackOnMouseUp = true;
    DragAndDrop({0, 0}, {2, 1});
    ExpectAt(piece, {2, 1, 0});  // the glide starts in the release's frame, from where it was
    Frames(9);                   // 0.15 s
    ExpectAt(piece, {1, 0.5f, 0});
    Frames(9);
    ExpectAt(piece, {0, 0, 0});

    drag->goBackOnMouseUp = false;  // a level script switches it off
    DragAndDrop({0, 0}, {2, 1});
    Frames(FRAMES_PER_SECOND);
    ExpectAt(piece, {2, 1, 0});
}

// A picked piece grows to 1.2 over 0.3 s while held and settles back to 1 at the release; without
// the setting nothing scales.
TEST_F(PuzzleDragTest, APickedPieceGrowsWhileHeldWhenAsked) {
    GameObject* piece;
    DragManager* drag = FreePiece(piece);
    Down({0, 0});
    Frames(FRAMES_PER_SECOND / 2);
    EXPECT_FLOAT_EQ(piece->localScale.x, 1.0f) << "off by default";
    Up({0, 0});
    Frames(1);

    drag->pickScale.enabled = true;
    Down({0, 0});
    Frames(FRAMES_PER_SECOND * 3 / 10 + 1);
    EXPECT_NEAR(piece->localScale.x, 1.2f, 1e-4);
    EXPECT_NEAR(piece->localScale.y, 1.2f, 1e-4);
    Up({0, 0});
    Frames(FRAMES_PER_SECOND * 3 / 10 + 1);
    EXPECT_NEAR(piece->localScale.x, 1.0f, 1e-4);
}

TEST_F(PuzzleDragTest, WhilePausedThePressIsTakenButNeitherDragNorReleaseAct) {
    GameObject* piece;
    DragManager* drag = FreePiece(piece);
    drag->goBackOnMouseUp = true;
    DropCheckComplete* drop = piece->AddComponent<DropCheckComplete>();
    GameObject* goal = engine->CreateObject("Goal");
    goal->localPosition = {0.1f, 0, 0};
    drop->target = goal;
    drop->minDistance = 0.5f;
    drop->showRightAnswer = false;
    auto completed = Count(drop->onComplete);
    Frames(1);

    interactable = false;
    Down({0, 0});
    Frames(1);
    EXPECT_TRUE(drag->mouseDown);
    Move({2, 0});
    Frames(1);
    ExpectAt(piece, {0, 0, 0});
    interactable = true;  // the held drag goes on once input is accepted again
    Move({2, 1});
    Frames(1);
    ExpectAt(piece, {2, 1, 0});
    Move({0.2f, 0});
    Frames(1);

    interactable = false;
    Up({0.2f, 0});
    Frames(FRAMES_PER_SECOND);
    EXPECT_FALSE(drag->mouseUp);  // the release was not taken: no glide back either
    EXPECT_TRUE(drag->mouseDown);
    EXPECT_TRUE(drop->mouseUp);  // ... while the drop recorded it and ran its test
    EXPECT_EQ(*completed, 1);
    ExpectAt(piece, {0.2f, 0, 0});
}

// A wall stands between the piece and the pointer: a piece moved through its body is stopped by
// it, one moved by its transform goes through.
TEST_F(PuzzleDragTest, ThroughItsBodyAPieceIsStoppedByWalls) {
    PhysicsWorld::Install(*engine);
    Piece("Wall", {1.5f, 0, 0}, {1, 4});  // its left face at x = 1
    for (bool useRigidbody : {true, false}) {
        SCOPED_TRACE(useRigidbody ? "through the body" : "by the transform");
        GameObject* piece;
        DragManager* drag = FreePiece(piece);
        drag->useRigidbody = useRigidbody;
        Rigidbody* body = piece->AddComponent<Rigidbody>();
        body->gravityScale = 0;
        body->fixedRotation = true;
        Frames(1);
        Down({0, 0});
        Frames(1);
        Move({3, 0});
        Frames(6);
        Up({3, 0});
        Frames(1);
        if (useRigidbody) {
            EXPECT_LT(piece->Position().x, 0.52f);
            EXPECT_GT(piece->Position().x, 0.25f);
        } else {
            EXPECT_NEAR(piece->Position().x, 3, 1e-3f);
        }
        engine->Destroy(piece);
        Frames(1);
    }
    PhysicsWorld::Uninstall(*engine);
}

TEST_F(PuzzleDragTest, AChildColliderDragsItsParent) {
    GameObject* parent = engine->CreateObject("Parent");
    DragManager* drag = parent->AddComponent<DragManager>();
    drag->clampV = drag->clampH = false;
    GameObject* child = Piece("Child", {1, 0, 0}, {1, 1}, parent);
    child->AddComponent<DragChild>();
    Frames(1);

    DragAndDrop({1, 0}, {2, 2});
    ExpectAt(parent, {1, 2, 0});
    ExpectAt(child, {2, 2, 0});
    EXPECT_TRUE(drag->mouseUp);
}

// A piece dragged from the origin towards a goal at (3, 0), to be placed at (3, 2).
class PuzzleDropTest : public PuzzleDragTest {
protected:
    void SetUp() override {
        PuzzleDragTest::SetUp();
        piece = Piece("Piece", {0, 0, 0});
        drag = piece->AddComponent<DragManager>();
        drag->clampV = drag->clampH = false;
        drop = piece->AddComponent<DropCheckComplete>();
        right = AddProbe<RightAnswerProbe>();
        wrong = AddProbe<WrongAnswerProbe>();
        goal = engine->CreateObject("Goal");
        goal->localPosition = {3, 0, 0};
        place = engine->CreateObject("Place");
        place->localPosition = {3, 2, 0};
        drop->target = goal;
        drop->minDistance = 0.5f;
        drop->destination = place;
        completed = Count(drop->onComplete);
    }

    template <class Probe>
    Probe* AddProbe() {
        return piece->AddComponent<Probe>();
    }

    GameObject *piece = nullptr, *goal = nullptr, *place = nullptr;
    DragManager* drag = nullptr;
    DropCheckComplete* drop = nullptr;
    FeedbackProbe *right = nullptr, *wrong = nullptr;
    std::shared_ptr<int> completed;
};

TEST_F(PuzzleDropTest, ADropNearTheGoalCompletesAtTheReleaseAndGlidesToItsPlace) {
    Frames(1);
    EXPECT_FALSE(drop->IsInDestination());  // before any release
    Down({0, 0});
    Frames(1);
    EXPECT_TRUE(drop->mouseDown);
    Move({3.25f, 0.25f});
    Frames(1);
    Up({3.25f, 0.25f});
    Frames(1);
    EXPECT_EQ(right->shown, 1);  // at the release, not at the end of the glide
    EXPECT_EQ(*completed, 1);
    EXPECT_EQ(wrong->shown, 0);
    EXPECT_TRUE(drop->mouseUp);
    EXPECT_FALSE(drop->mouseDown);
    EXPECT_FALSE(drop->IsInDestination());

    Frames(6);  // 0.1 s of 0.2 s
    ExpectAt(piece, {3.125f, 1.125f, 0});
    Frames(5);
    EXPECT_FALSE(drop->IsInDestination());
    Frames(1);
    ExpectAt(piece, {3, 2, 0});
    EXPECT_TRUE(drop->IsInDestination());
    EXPECT_EQ(right->shown, 1);
    EXPECT_EQ(*completed, 1);
}

// A picked piece that is dropped on its goal settles back to its size while it glides to its place.
TEST_F(PuzzleDropTest, APickedPieceDroppedOnItsGoalSettlesBackToItsSize) {
    drag->pickScale.enabled = true;
    drag->goBackOnMouseUp = true;
    Frames(1);
    DragAndDrop({0, 0}, {3.25f, 0.25f});
    EXPECT_EQ(right->shown, 1);
    Frames(FRAMES_PER_SECOND);
    ExpectAt(piece, {3, 2, 0});
    EXPECT_NEAR(piece->localScale.x, 1.0f, 1e-4);
}

TEST_F(PuzzleDropTest, AfterTheGlideBackASuccessfulDropStaysInPlace) {
    drag->goBackOnMouseUp = true;  // the go-back handler runs first: it comes first on the object
    Frames(1);
    DragAndDrop({0, 0}, {3, 0.25f});
    Frames(FRAMES_PER_SECOND);
    ExpectAt(piece, {3, 2, 0});
    EXPECT_TRUE(drop->IsInDestination());
}

TEST_F(PuzzleDropTest, APieceOffItsDestinationsDepthIsNeverInDestination) {
    piece->localPosition.z = 0.25f;  // the distance to the goal counts the depth too: 0.25
    Frames(1);
    DragAndDrop({0, 0}, {3, 0});
    Frames(FRAMES_PER_SECOND);
    ExpectAt(piece, {3, 2, 0.25f});  // the glide keeps its own z
    EXPECT_EQ(*completed, 1);
    EXPECT_FALSE(drop->IsInDestination());
}

TEST_F(PuzzleDropTest, MissesShowTheWrongAnswerOnlyWhenAsked) {
    struct Miss {
        const char* name;
        float minDistance;
        Vec3 dropAt;
        bool showWrongAnswer;
        int wrongShown;
    };
    const std::vector<Miss> misses = {
        {"beside the goal", 0.5f, {3.5f, 0, 0}, false, 0},
        {"beside the goal, wrong answer asked", 0.5f, {3.5f, 0, 0}, true, 1},
        {"over the goal, as far in depth", 0.5f, {3, 0, 0.5f}, true, 1},
        {"on the goal with no distance", 0, {3, 0, 0}, true, 1},
    };
    Frames(1);
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.name);
        drop->minDistance = m.minDistance;
        drop->showWrongAnswer = m.showWrongAnswer;
        wrong->shown = 0;
        piece->localPosition = {0, 0, m.dropAt.z};
        DragAndDrop({0, 0}, {m.dropAt.x, m.dropAt.y});
        EXPECT_EQ(wrong->shown, m.wrongShown);
        EXPECT_EQ(right->shown, 0);
        EXPECT_EQ(*completed, 0);
        Frames(FRAMES_PER_SECOND);
        ExpectAt(piece, m.dropAt);
        EXPECT_FALSE(drop->IsInDestination());
    }
}

TEST_F(PuzzleDropTest, WithoutTheAutomaticTestOnlyALevelScriptsCallChecks) {
    drop->autoCheckOnMouseUp = false;
    drop->showRightAnswer = false;
    Frames(1);
    DragAndDrop({0, 0}, {3, 0});
    EXPECT_EQ(*completed, 0);
    EXPECT_TRUE(drop->mouseUp);
    drop->CheckComplete();
    EXPECT_EQ(*completed, 1);
    EXPECT_EQ(right->shown, 0);
}

// An image on the screen canvas; the canvas lies over the camera's view, so its local points are
// world points times the canvas's pixels per unit.
TEST_F(PuzzleDragTest, AnInterfaceElementFollowsThePointerWhileInputIsAccepted) {
    GameObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* text = engine->CreateObject("Question", canvas);
    RectTransform* rect = text->AddComponent<RectTransform>();
    rect->sizeDelta = {256, 128};
    text->AddComponent<Image>();
    UIDragManager* drag = text->AddComponent<UIDragManager>();
    auto ended = Count(drag->onEndDrag);
    Frames(1);
    float z = text->Position().z;
    ExpectAt(text, {0, 0, z});

    // The drag begins with a movement past the interface's threshold; the offset is taken there.
    Down({1, 0.5f});
    Frames(1);
    Move({1.25f, 0.5f});
    Frames(1);
    EXPECT_FLOAT_EQ(drag->delta.x, -1.25f);
    EXPECT_FLOAT_EQ(drag->delta.y, -0.5f);
    ExpectAt(text, {0, 0, z});
    Move({2.25f, 1.5f});
    Frames(1);
    ExpectAt(text, {1, 1, z});
    Move({-0.25f, -2});
    Frames(1);
    ExpectAt(text, {-1.5f, -2.5f, z});
    EXPECT_EQ(*ended, 0);
    Up({-0.25f, -2});
    Frames(1);
    EXPECT_EQ(*ended, 1);

    interactable = false;
    Down({-1.5f, -2.5f});
    Frames(1);
    Move({0, 0});
    Frames(1);
    Up({0, 0});
    Frames(1);
    ExpectAt(text, {-1.5f, -2.5f, z});
    EXPECT_EQ(*ended, 1);
}

struct ThresholdCase {
    const char* name;
    float minDrag;
    float pixels;  // straight right from the press
    bool begins;
};

// 64 reference pixels to a world unit: 32 pixels are exactly 0.5 units.
TEST_F(PuzzleDragTest, DragEventsBeginPastTheThreshold) {
    const std::vector<ThresholdCase> cases = {
        {"exactly the threshold", 0.5f, 32, false},
        {"one pixel past it", 0.5f, 33, true},
        {"default, short of 0.2", 0.2f, 12, false},
        {"default, past 0.2", 0.2f, 13, true},
    };
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* piece = Piece("Piece", {0, 0, 0}, {4, 4});
        OnDragEvent* events = piece->AddComponent<OnDragEvent>();
        events->minDrag = c.minDrag;
        auto began = Count(events->onBeginDrag);
        auto dragging = Count(events->onMouseDrag);
        Frames(1);
        Vec2 start = ScreenOf({0, 0});
        PointerAtScreen(RawInputKind::PointerDown, start);
        Frames(1);
        EXPECT_FLOAT_EQ(events->beginPosition.x, 0);
        PointerAtScreen(RawInputKind::PointerMove, start + Vec2{c.pixels, 0});
        Frames(3);
        EXPECT_EQ(*began, c.begins ? 1 : 0);
        EXPECT_EQ(*dragging, c.begins ? 3 : 0);  // every drag frame from the one that crossed it
        EXPECT_EQ(events->dragged, c.begins);
        PointerAtScreen(RawInputKind::PointerUp, start + Vec2{c.pixels, 0});
        Frames(1);
        EXPECT_FALSE(events->dragged);
        engine->Destroy(piece);
        Frames(1);
    }
}

TEST_F(PuzzleDragTest, DragEventsWaitWhileInputIsPaused) {
    GameObject* piece = Piece("Piece", {0, 0, 0}, {4, 4});
    OnDragEvent* events = piece->AddComponent<OnDragEvent>();
    auto began = Count(events->onBeginDrag);
    auto dragging = Count(events->onMouseDrag);
    Frames(1);
    Down({0, 0});
    Frames(1);
    interactable = false;
    Move({1, 0});
    Frames(2);
    EXPECT_EQ(*began, 0);
    EXPECT_EQ(*dragging, 0);
    interactable = true;
    Frames(1);
    EXPECT_EQ(*began, 1);
    EXPECT_EQ(*dragging, 1);
    Up({1, 0});
    Frames(1);
    Down({0, 0});  // a new press starts from its own point
    Frames(1);
    Move({0.1f, 0});
    Frames(1);
    EXPECT_EQ(*began, 1);
}

}  // namespace
