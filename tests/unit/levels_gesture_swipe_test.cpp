// The upward swipes of levels 86 and 100, and the giraffe's stretch. A swipe counts when it has gone
// more than 0.5 units and leans strictly less than the level's limit from straight up (45 degrees
// for the giraffe, 25 for the prize box); the neck grows linearly to 8 in 1 s and the level is solved
// 1.2 s after the swipe. A real engine with the level's script, its right answer and the icon
// template; a stand-in controller keeps the solved flag.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "levels/Level86.h"
#include "levels/SwipeUp.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "puzzle/PuzzleHost.h"

namespace {

Vec3 Lean(float degrees, float length) {
    float r = degrees * 3.14159265f / 180.0f;
    return {std::sin(r) * length, std::cos(r) * length, 0};
}

struct SwipeCase {
    const char* what;
    Vec3 to;
    float limit;
    bool counts;
};

TEST(SwipeUpTest, LengthAndLeanAreStrict) {
    const SwipeCase cases[] = {
        {"exactly 0.5 straight up", {0, 0.5f, 0}, 45, false},
        {"0.51 straight up", {0, 0.51f, 0}, 45, true},
        {"44 degrees right, giraffe", Lean(44, 1), 45, true},
        {"46 degrees right, giraffe", Lean(46, 1), 45, false},
        {"44 degrees left, giraffe", Lean(-44, 1), 45, true},
        {"46 degrees left, giraffe", Lean(-46, 1), 45, false},
        {"24 degrees right, box", Lean(24, 1), 25, true},
        {"26 degrees right, box", Lean(26, 1), 25, false},
        {"26 degrees left, box", Lean(-26, 1), 25, false},
        {"40 degrees, box", Lean(40, 2), 25, false},
        {"straight down", {0, -2, 0}, 45, false},
        {"sideways", {2, 0, 0}, 45, false},
        {"almost straight down", Lean(179, 2), 45, false},
    };
    Vec3 begin{1, -2, 0};
    for (const SwipeCase& c : cases)
        EXPECT_EQ(SwipeUp::Counts(begin, {begin.x + c.to.x, begin.y + c.to.y, 0}, c.limit), c.counts)
            << c.what;
}

class StretchHost : public Component, public PuzzleHost {
public:
    bool completed = false;
    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return !completed; }
    void OnComplete() override { completed = true; }
};

class Level86Test : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        WriteFile("templates/RightMark.json",
                  R"({"object":{"name":"RightMark","components":[{"type":"RightIcon"}]}})");
        WriteFile("scenes/level.json", R"({"name":"Level","objects":[
            {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
            {"name":"Feedback","components":[{"type":"FeedbackIcons","rightIcon":"RightMark","wrongIcon":"RightMark"}]},
            {"name":"Level086","components":[{"type":"Level86","giraffe":{"ref":"neck"}},{"type":"RightAnswer"}],
             "children":[{"name":"Neck","components":[
               {"type":"SpriteRenderer","id":"neck","drawMode":"tiled","size":[0.7,2]},
               {"type":"BoxCollider","size":[1,3]}]}]}]})");
        WriteSceneList({"scenes/level.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
        host = engine->CreateObject("Host")->AddComponent<StretchHost>();
        Frames(1);
        level = engine->FindObjectOfType<Level86>();
        ASSERT_NE(level, nullptr);
        neck = engine->FindByPath("/Level086/Neck")->GetComponent<SpriteRenderer>();
    }
    void TearDown() override {
        engine.reset();
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    void Seconds(double s) {
        Ticks from = Time::now;
        while (Time::now - from < SecondsToTicks(s)) Frames(1);
    }

    StretchHost* host = nullptr;
    Level86* level = nullptr;
    SpriteRenderer* neck = nullptr;
};

}  // namespace

TEST_F(Level86Test, NeckGrowsLinearlyToEightAndTheLevelIsSolvedAfterOnePointTwoSeconds) {
    level->OnComplete();
    EXPECT_FALSE(neck->GetComponent<BoxCollider>()->Enabled());
    Seconds(0.5);
    // halfway from 2 to 8, linearly: 5 (an easing out would already be past it)
    EXPECT_NEAR(neck->size.y, 5.0f, 0.12f);
    EXPECT_FLOAT_EQ(neck->size.x, 0.7f);
    Seconds(0.5);
    EXPECT_NEAR(neck->size.y, 8.0f, 1e-4f);
    Seconds(0.15);
    EXPECT_FALSE(host->completed);
    Seconds(0.05);
    EXPECT_TRUE(host->completed);
}
