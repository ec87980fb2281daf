// Collider point tests through real transforms, and pointer picking with its hooks on a real
// engine: a 1920 x 1080 screen and a main camera showing 10.8 world units top to bottom, so one
// world unit is 100 reference pixels and the world origin is the screen's centre (960, 540).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Picking.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {

// Screen pixels of a world point, for this camera.
Vec2 ScreenOf(Vec2 world) {
    return {960 + world.x * 100, 540 - world.y * 100};
}

// Writes every collider pointer hook it gets as "name hook".
class HookLog : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerPressed() override { Add("pressed"); }
    void OnPointerDragged() override { Add("dragged"); }
    void OnPointerReleased() override { Add("released"); }
    void OnPointerClicked() override { Add("clicked"); }
    void OnPointerOver() override { Add("over"); }

private:
    void Add(const char* hook) { log->push_back(Object()->name + " " + hook); }
};

class PickingTest : public testing::Test {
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
        Picking::interfaceBlocks = nullptr;
        InputQueue::Take();
    }

    // A 2 x 2 box at `at`, drawn at `order` (no renderer for order 0), logging its hooks.
    GameObject* Box(const std::string& name, Vec2 at, int order = 0) {
        GameObject* o = engine.CreateObject(name);
        o->localPosition = Vec3(at);
        o->AddComponent<BoxCollider>()->size = {2, 2};
        if (order != 0) o->AddComponent<ShapeRenderer>()->sortingOrder = order;
        o->AddComponent<HookLog>()->log = &log;
        return o;
    }

    static void Pointer(RawInputKind kind, Vec2 world, int finger = -1) {
        RawInputEvent e;
        e.kind = kind;
        e.position = ScreenOf(world);
        e.finger = finger;
        InputQueue::Push(e);
    }

    // Runs one frame and returns the hooks it delivered.
    std::vector<std::string> Frame() {
        log.clear();
        engine.RunFrame();
        return log;
    }

    using Hooks = std::vector<std::string>;
    Engine engine{{"", 0}};
    std::vector<std::string> log;
};

Collider* ColliderOf(GameObject* o) {
    return o->GetComponent<Collider>();
}

TEST_F(PickingTest, TopmostByDrawOrderThenByLaterInSceneOrder) {
    GameObject* high = Box("high", {0, 0}, 5);
    GameObject* early = Box("early", {0.5f, 0});
    GameObject* late = Box("late", {0.5f, 0});
    GameObject* low = Box("low", {0, 0}, -3);
    Vec2 overlap = ScreenOf({0.2f, 0});
    EXPECT_EQ(Picking::Pick(overlap), ColliderOf(high));

    high->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Picking::Pick(overlap), ColliderOf(late));
    late->SetActive(false);
    EXPECT_EQ(Picking::Pick(overlap), ColliderOf(early));
    early->SetActive(false);
    EXPECT_EQ(Picking::Pick(overlap), ColliderOf(low));
    EXPECT_EQ(Picking::Pick(ScreenOf({5, 0})), nullptr);

    Picking::interfaceBlocks = [](Vec2 screen) { return screen.x < 960; };
    EXPECT_EQ(Picking::Pick(ScreenOf({-0.5f, 0})), nullptr);
    EXPECT_EQ(Picking::Pick(ScreenOf({0.5f, 0})), ColliderOf(low));
}

TEST_F(PickingTest, PressDragEveryHeldFrameAndReleaseAnywhere) {
    Box("a", {0, 0});
    Frame();  // the log components have their first frame

    Pointer(RawInputKind::PointerDown, {0, 0});
    EXPECT_EQ(Frame(), (Hooks{"a pressed", "a over"}));
    EXPECT_EQ(Frame(), (Hooks{"a dragged", "a over"}));  // held without moving
    Pointer(RawInputKind::PointerMove, {4, 0});
    EXPECT_EQ(Frame(), (Hooks{"a dragged"}));
    EXPECT_EQ(Frame(), (Hooks{"a dragged"}));
    Pointer(RawInputKind::PointerUp, {4, 0});
    EXPECT_EQ(Frame(), (Hooks{"a released"}));  // away from it: no click
    EXPECT_EQ(Frame(), Hooks{});

    Pointer(RawInputKind::PointerMove, {0.5f, 0.5f});
    EXPECT_EQ(Frame(), (Hooks{"a over"}));  // over without a button
    EXPECT_EQ(Frame(), (Hooks{"a over"}));
}

TEST_F(PickingTest, ClickOnlyWhenReleasedOverThePressedCollider) {
    Box("a", {-3, 0});
    Box("b", {3, 0});
    Frame();

    Pointer(RawInputKind::PointerDown, {-3, 0});
    Frame();
    Pointer(RawInputKind::PointerMove, {3, 0});
    Pointer(RawInputKind::PointerUp, {3, 0});
    EXPECT_EQ(Frame(), (Hooks{"a released", "b over"}));

    Pointer(RawInputKind::PointerDown, {0, 0});  // pressed on nothing, released on b
    Pointer(RawInputKind::PointerMove, {3, 0});
    EXPECT_EQ(Frame(), (Hooks{"b over"}));
    Pointer(RawInputKind::PointerUp, {3, 0});
    EXPECT_EQ(Frame(), (Hooks{"b over"}));

    Pointer(RawInputKind::PointerDown, {3, 0});
    Frame();
    Pointer(RawInputKind::PointerMove, {2.5f, 0.5f});  // moved, but still over b
    Pointer(RawInputKind::PointerUp, {2.5f, 0.5f});
    EXPECT_EQ(Frame(), (Hooks{"b released", "b clicked", "b over"}));

    // Down and up inside one frame: a whole click in that frame.
    Pointer(RawInputKind::PointerDown, {-3, 0});
    Pointer(RawInputKind::PointerUp, {-3, 0});
    EXPECT_EQ(Frame(), (Hooks{"a pressed", "a released", "a clicked", "a over"}));
}

TEST_F(PickingTest, OnlyThePrimaryTouchAndOnlyTheCollidersOwnObject) {
    GameObject* parent = Box("parent", {-3, 0});
    GameObject* child = engine.CreateObject("child", parent);
    child->localPosition = {6, 0, 0};
    child->AddComponent<CircleCollider>()->radius = 1;  // its own collider, nothing to log with
    Box("b", {0, 3});
    Frame();

    Pointer(RawInputKind::PointerDown, {-3, 0}, 4);  // first finger on the parent
    EXPECT_EQ(Frame(), (Hooks{"parent pressed", "parent over"}));
    Pointer(RawInputKind::PointerDown, {0, 3}, 9);  // a second finger on b gets nothing
    EXPECT_EQ(Frame(), (Hooks{"parent dragged", "parent over"}));
    Pointer(RawInputKind::PointerUp, {-3, 0}, 4);
    EXPECT_EQ(Frame(), (Hooks{"parent released", "parent clicked", "parent over"}));
    // The second finger is primary now, but it never pressed as the primary.
    EXPECT_EQ(Frame(), (Hooks{"b over"}));
    Pointer(RawInputKind::PointerUp, {0, 3}, 9);
    EXPECT_EQ(Frame(), (Hooks{"b over"}));

    // The child's own collider: its hooks go to the child's object, so the parent's log hears nothing.
    Pointer(RawInputKind::PointerDown, {3, 0}, 1);
    Pointer(RawInputKind::PointerUp, {3, 0}, 1);
    EXPECT_EQ(Frame(), Hooks{});
    EXPECT_EQ(Picking::Pick(ScreenOf({3, 0})), child->GetComponent<Collider>());
}

TEST_F(PickingTest, ADestroyedPressedColliderGetsNoMoreHooks) {
    GameObject* a = Box("a", {0, 0});
    Frame();
    Pointer(RawInputKind::PointerDown, {0, 0});
    Frame();
    engine.Destroy(a);
    Frame();
    Pointer(RawInputKind::PointerUp, {0, 0});
    EXPECT_EQ(Frame(), Hooks{});
    EXPECT_EQ(Picking::Pressed(), nullptr);
}

// --- point tests through transforms ------------------------------------------------------------

class ColliderShapes : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetWindowSize(1920, 1080);
        Screen::SetReferenceResolution(1920, 1080);
        GameObject* camera = engine.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->orthographicSize = 5.4f;  // 8 pixels are 0.08 units
    }
    Engine engine{{"", 0}};
};

struct PointCase {
    Vec2 world;
    bool inside;
};

void ExpectPoints(const Collider& collider, const std::vector<PointCase>& cases) {
    for (const PointCase& c : cases)
        EXPECT_EQ(collider.OverlapPoint(c.world), c.inside) << "(" << c.world.x << ", " << c.world.y << ")";
}

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.width, expected.width, 1e-5f);
    EXPECT_NEAR(actual.height, expected.height, 1e-5f);
}

TEST_F(ColliderShapes, ConcavePolygonThroughARotatedScaledParent) {
    // A U, opening upwards in its local space: the notch is x in (-0.5, 0.5), y above -0.5.
    GameObject* parent = engine.CreateObject("parent");
    parent->localPosition = {1, 2, 0};
    parent->localRotation = 90;  // local +x points to world +y
    GameObject* o = engine.CreateObject("u", parent);
    o->localScale = {2, 1, 1};
    auto* u = o->AddComponent<PolygonCollider>();
    u->points = {{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}};
    // world = (1, 2) + rotate90(2 x, y) = (1 - y, 2 + 2 x)
    ExpectPoints(*u, {
                         {{1, 3.5f}, true},   // local (0.75, 0): the right arm
                         {{1.75f, 2}, true},  // local (0, -0.75): the bottom
                         {{0.5f, 2}, false},  // local (0, 0.5): inside the notch
                         {{1, 4.4f}, false},  // local (1.2, 0): beyond the arm
                         {{0, 4}, true},      // local (1, 1): a corner counts
                         {{3.5f, 2}, false},  // past the bottom in world x
                     });
    ExpectRect(u->Bounds(), {0, 0, 2, 4});

    u->offset = {0, 1};  // one local unit up the U, so world x - 1: the notch moves onto the bottom
    EXPECT_TRUE(u->OverlapPoint({0.75f, 2}));
    EXPECT_FALSE(u->OverlapPoint({1.75f, 2}));
}

TEST_F(ColliderShapes, EdgeChainCountsPointsWithinEightPixels) {
    GameObject* o = engine.CreateObject("edge");
    o->localRotation = 45;
    o->localScale = {2, 2, 1};
    auto* edge = o->AddComponent<EdgeCollider>();
    edge->points = {{-1, 0}, {1, 0}};  // world: from (-1.41, -1.41) to (1.41, 1.41)
    Vec2 across = Vec2(-1, 1).Normalized();
    ExpectPoints(*edge, {
                            {{1, 1}, true},
                            {Vec2(1, 1) + across * 0.07f, true},
                            {Vec2(-0.5f, -0.5f) - across * 0.075f, true},
                            {Vec2(1, 1) + across * 0.09f, false},
                            {{1.5f, 1.5f}, false},  // 0.12 past the end
                            {{0, 0.5f}, false},
                        });

    engine.FindWithTag("MainCamera").front()->GetComponent<Camera>()->orthographicSize =
        10.8f;  // 0.16 units now
    EXPECT_TRUE(edge->OverlapPoint(Vec2(1, 1) + across * 0.15f));
}

TEST_F(ColliderShapes, BoxAndCircleFollowTheirTransforms) {
    GameObject* o = engine.CreateObject("box");
    o->localRotation = 90;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {2, 1};
    box->offset = {1, 0};  // world: x in [-0.5, 0.5], y in [0, 2]
    ExpectPoints(*box, {{{0.4f, 1.9f}, true}, {{0.6f, 1}, false}, {{0, -0.1f}, false}, {{-0.5f, 0}, true}});
    ExpectRect(box->Bounds(), {-0.5f, 0, 1, 2});

    GameObject* c = engine.CreateObject("circle");
    c->localPosition = {5, 0, 0};
    c->localScale = {1, 3, 1};
    auto* circle = c->AddComponent<CircleCollider>();
    circle->radius = 0.5f;  // stays round: radius 1.5 on both axes
    ExpectPoints(*circle, {{{5, 1.4f}, true}, {{6.4f, 0}, true}, {{6.6f, 0}, false}, {{6.1f, 1.1f}, false}});
    ExpectRect(circle->Bounds(), {3.5f, -1.5f, 3, 3});
}

}  // namespace
