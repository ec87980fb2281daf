// The campfire level's fires: merging when one is let go near another (the bigger grows by a third
// of the smaller, the smaller goes) and the tap that answers (right only when one fire is left). A
// real engine with the input layer, collider picking, real pointer events and real icon templates;
// the screen is 1920 x 1080 with the main camera at the origin, so a world point (x, y) is the
// screen pixel (960 + 100 x, 540 - 100 y).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "levels/Fire.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Picking.h"
#include "platform/render/Screen.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

namespace {

// Keeps the controller's two flags and solves the level as the controller does: once, and input
// stops with it.
class CampHost : public Component, public PuzzleHost {
public:
    bool completed = false;
    bool interactable = true;
    int completions = 0;

    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return interactable; }
    void OnComplete() override {
        if (completed) return;
        completed = true;
        interactable = false;
        ++completions;
    }
};

Vec2 ScreenOf(Vec2 world) {
    return {960 + world.x * 100, 540 - world.y * 100};
}

class LevelsFireTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Screen::SetWindowSize(1920, 1080);
        Screen::SetReferenceResolution(1920, 1080);
        InputQueue::Take();
        Input::Install(*engine);
        Picking::Install(*engine);
        WriteFile("templates/RightMark.json",
                  R"({"object":{"name":"RightMark","components":[{"type":"RightIcon"}]}})");
        WriteFile("templates/WrongMark.json",
                  R"({"object":{"name":"WrongMark","components":[{"type":"WrongIcon"}]}})");
        WriteFile("scenes/camp.json", R"({"name":"Camp","objects":[
            {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
            {"name":"Feedback","components":[{"type":"FeedbackIcons","rightIcon":"RightMark","wrongIcon":"WrongMark"}]}]})");
        WriteSceneList({"scenes/camp.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
        host = engine->CreateObject("Host")->AddComponent<CampHost>();
        Frames(1);
    }
    void TearDown() override {
        Picking::Uninstall(*engine);
        Input::Uninstall(*engine);
        InputQueue::Take();
        engine.reset();
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }

    // A fire as a level builds one: its collider, the script and its own answer pair.
    Fire* MakeFire(const std::string& name, Vec3 at, float scale) {
        GameObject* o = engine->CreateObject(name);
        o->localPosition = at;
        o->localScale = {scale, scale, 1};
        o->AddComponent<CircleCollider>()->radius = 0.4f;
        Fire* fire = o->AddComponent<Fire>();
        o->AddComponent<RightAnswer>();
        o->AddComponent<WrongAnswer>();
        return fire;
    }
    // Every root of the scene of that name that still exists.
    std::vector<GameObject*> Roots(const std::string& name) const {
        std::vector<GameObject*> found;
        for (auto& root : engine->CurrentSceneRoots())
            if (root->name == name) found.push_back(root.get());
        return found;
    }
    static void Pointer(RawInputKind kind, Vec2 screen) {
        RawInputEvent e;
        e.kind = kind;
        e.position = screen;
        InputQueue::Push(e);
    }
    // A press on a world point, a frame, a move of `by` screen pixels and a release, a frame.
    void PressAndRelease(Vec2 world, Vec2 by) {
        Vec2 from = ScreenOf(world);
        Pointer(RawInputKind::PointerDown, from);
        Frames(1);
        Vec2 to{from.x + by.x, from.y + by.y};
        Pointer(RawInputKind::PointerMove, to);
        Pointer(RawInputKind::PointerUp, to);
        Frames(1);
    }

    CampHost* host = nullptr;
};

}  // namespace

// Two fires, the first one checked: which one stays, at what size once the 0.2 s growth is over.
// The distance is the full one in three dimensions and must be below 1.3.
TEST_F(LevelsFireTest, TwoFiresMergeIntoTheBiggerWhenCloserThanTheLimit) {
    struct Case {
        const char* what;
        float checkedScale, otherScale;
        Vec3 otherAt;          // the checked fire is at the origin
        const char* survivor;  // "" when both stay
        float survivorScale;
    };
    const Case cases[] = {
        {"the checked one is bigger", 0.9f, 0.6f, {1.0f, 0, 0}, "Checked", 1.1f},
        {"the checked one is smaller", 0.6f, 0.9f, {0, 1.0f, 0}, "Other", 1.1f},
        {"equal sizes keep the checked one", 0.6f, 0.6f, {-0.5f, 0.5f, 0}, "Checked", 0.8f},
        {"just inside the limit", 0.9f, 0.3f, {1.29f, 0, 0}, "Checked", 1.0f},
        {"at the limit they stay apart", 0.9f, 0.3f, {1.3f, 0, 0}, "", 0},
        {"depth counts in the distance", 0.9f, 0.3f, {1.0f, 0, 1.0f}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fire* checked = MakeFire("Checked", {0, 0, 0}, c.checkedScale);
        MakeFire("Other", c.otherAt, c.otherScale);
        Frames(1);

        checked->Check();
        Frames(20);

        if (std::string(c.survivor).empty()) {
            ASSERT_EQ(Roots("Checked").size(), 1u);
            ASSERT_EQ(Roots("Other").size(), 1u);
            EXPECT_FLOAT_EQ(Roots("Checked")[0]->localScale.x, c.checkedScale);
            EXPECT_FLOAT_EQ(Roots("Other")[0]->localScale.x, c.otherScale);
        } else {
            std::string gone = std::string(c.survivor) == "Checked" ? "Other" : "Checked";
            EXPECT_TRUE(Roots(gone).empty());
            ASSERT_EQ(Roots(c.survivor).size(), 1u);
            Vec3 scale = Roots(c.survivor)[0]->localScale;
            EXPECT_NEAR(scale.x, c.survivorScale, 1e-5);
            EXPECT_NEAR(scale.y, c.survivorScale, 1e-5);
            EXPECT_NEAR(scale.z, c.survivorScale, 1e-5);  // every axis grows
        }
        for (const char* name : {"Checked", "Other"})
            for (GameObject* o : Roots(name)) engine->Destroy(o);
        Frames(1);
    }
}

// A fire checked beside two others is compared with each in turn, in scene order. Here the middle
// one loses to the big one first and still beats the small one after that, so of the three only the
// big one is left, grown by a third of the middle one's size.
TEST_F(LevelsFireTest, AFireThatLosesStillTakesPartInTheRestOfItsCheck) {
    MakeFire("Big", {-1.0f, 0, 0}, 0.9f);
    Fire* middle = MakeFire("Middle", {0, 0, 0}, 0.6f);
    MakeFire("Small", {1.0f, 0, 0}, 0.3f);
    Frames(1);

    middle->Check();
    Frames(20);

    EXPECT_TRUE(Roots("Middle").empty());
    EXPECT_TRUE(Roots("Small").empty());
    ASSERT_EQ(Roots("Big").size(), 1u);
    EXPECT_NEAR(Roots("Big")[0]->localScale.x, 1.1f, 1e-5);
}

// A tap answers: wrong while two fires are left, nothing for a press that slid 10 pixels, right on
// the last fire (a slide of 9 pixels is still a tap).
TEST_F(LevelsFireTest, ATapIsRightOnlyOnTheLastFire) {
    Fire* left = MakeFire("Left", {-1.0f, 0, 0}, 0.9f);
    MakeFire("Right", {3.0f, 0, 0}, 0.6f);
    Frames(1);

    PressAndRelease({-1.0f, 0}, {0, 0});
    EXPECT_EQ(Roots("WrongMark").size(), 1u);
    EXPECT_EQ(host->completions, 0);

    left->Object()->localPosition = {2.5f, 0, 0};
    left->Check();
    Frames(20);
    ASSERT_TRUE(Roots("Right").empty());

    PressAndRelease({2.5f, 0}, {10, 0});
    EXPECT_EQ(host->completions, 0);
    EXPECT_TRUE(Roots("RightMark").empty());
    EXPECT_EQ(Roots("WrongMark").size(), 1u);  // a slide is no answer at all

    PressAndRelease({2.5f, 0}, {0, 9});
    EXPECT_EQ(host->completions, 1);
    EXPECT_EQ(Roots("RightMark").size(), 1u);
    EXPECT_EQ(Roots("WrongMark").size(), 1u);
}
