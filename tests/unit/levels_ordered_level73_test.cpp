// Level 73: the ball and its reflection. Which reaction a wrong tap shows depends on where the ball
// lies and where the tap is, a table easy to get subtly wrong; a drop close to two places goes to
// the later one. A real engine with the level's script and its feedback components; a stand-in
// controller keeps the solved flag.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "levels/Level73.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "puzzle/PuzzleHost.h"

namespace {

class Level73Host : public Component, public PuzzleHost {
public:
    bool completed = false;
    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return !completed; }
    void OnComplete() override { completed = true; }
};

class Levels73Test : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        WriteFile("templates/Mark.json", R"({"object":{"name":"Mark"}})");
        WriteFile("scenes/level.json", R"({"name":"Level","objects":[
            {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
            {"name":"Feedback","components":[{"type":"FeedbackIcons","rightIcon":"Mark","wrongIcon":"Mark"}]},
            {"name":"Level073","components":[
              {"type":"Level73","slots":[{"ref":"s0"},{"ref":"s1"},{"ref":"s2"},{"ref":"s3"}],"zero":{"ref":"ball"},
               "myZero":{"ref":"copy"},"wrong1":{"ref":"w1"},"wrong2":{"ref":"w2"}},
              {"type":"RightAnswer"},{"type":"WrongAnswer"}],
             "children":[
              {"id":"s0","name":"Slot0","position":[-2.4,0,0]},{"id":"s1","name":"Slot1","position":[-2.0,0,0]},
              {"id":"s2","name":"Slot2","position":[0.9,0,0]},{"id":"s3","name":"Slot3","position":[2.4,0,0]},
              {"id":"ball","name":"Ball","position":[0,3,0],"components":[{"type":"CircleCollider","radius":0.5}]},
              {"id":"copy","name":"Copy","active":false},
              {"id":"w1","name":"Wrong1","active":false},{"id":"w2","name":"Wrong2","active":false}]}]})");
        WriteSceneList({"scenes/level.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
        host = engine->CreateObject("Host")->AddComponent<Level73Host>();
        Frames(1);
        level = engine->FindObjectOfType<Level73>();
        ASSERT_NE(level, nullptr);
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
    GameObject* At(const std::string& name) const { return engine->FindByPath("/Level073/" + name); }
    int Marks() const {
        int n = 0;
        for (const auto& root : engine->CurrentSceneRoots())
            if (root->name == "Mark") ++n;
        return n;
    }

    Level73Host* host = nullptr;
    Level73* level = nullptr;
};

}  // namespace

// Every place of the ball (or none) against every tap: what shows, and whether it is right.
TEST_F(Levels73Test, TheReactionToEachTap) {
    enum Outcome { Nothing, Right, NoReaction, Crying, Scared };  // Crying = wrong1, Scared = wrong2
    struct Case {
        int ball;  // -1: not put down
        int tap;
        Outcome outcome;
    };
    const Case cases[] = {
        {0, 0, Nothing}, {0, 1, NoReaction}, {0, 2, Scared},  {0, 3, Right},   {1, 0, NoReaction},
        {1, 1, Nothing}, {1, 2, Right},      {1, 3, Crying},  {2, 0, Scared},  {2, 1, Right},
        {2, 2, Nothing}, {2, 3, Crying},     {3, 0, Right},   {3, 1, Crying},  {3, 2, Crying},
        {3, 3, Nothing}, {-1, 0, Scared},    {-1, 1, Crying}, {-1, 2, Crying}, {-1, 3, Crying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ball " + std::to_string(c.ball) + ", tap " + std::to_string(c.tap));
        host->completed = false;
        level->completeDraging = c.ball >= 0;
        level->slotIndex = c.ball >= 0 ? c.ball : 0;
        const int marksBefore = Marks();
        level->OnClick(c.tap);
        Frames(1);
        EXPECT_EQ(host->completed, c.outcome == Right);
        EXPECT_EQ(At("Copy")->ActiveSelf(), c.outcome != Nothing);
        if (c.outcome != Nothing) {
            EXPECT_EQ(At("Copy")->Position().x, At("Slot" + std::to_string(c.tap))->Position().x);
        }
        EXPECT_EQ(At("Wrong1")->ActiveSelf(), c.outcome == Crying);
        EXPECT_EQ(At("Wrong2")->ActiveSelf(), c.outcome == Scared);
        const bool wrong = c.outcome == NoReaction || c.outcome == Crying || c.outcome == Scared;
        EXPECT_EQ(level->interactable, !wrong);
        EXPECT_EQ(Marks() - marksBefore, c.outcome == Nothing ? 0 : 1);  // the right or the wrong icon
        if (wrong) {
            Seconds(0.9);
            EXPECT_FALSE(level->interactable);  // still the pause
            Seconds(0.2);
            EXPECT_TRUE(level->interactable);
            EXPECT_FALSE(At("Copy")->ActiveSelf());
            EXPECT_FALSE(At("Wrong1")->ActiveSelf());
            EXPECT_FALSE(At("Wrong2")->ActiveSelf());
        }
        level->ResetGame();
    }
}

// Dropped within half a unit of places 0 and 1 at once, the ball goes to the later one, and a
// second release changes nothing.
TEST_F(Levels73Test, ADropNearTwoPlacesTakesTheLaterOne) {
    GameObject* ball = At("Ball");
    ball->SetPosition({-2.2f, 0.1f, 0});
    level->OnZeroMouseUp();
    EXPECT_TRUE(level->completeDraging);
    EXPECT_EQ(level->slotIndex, 1);
    Seconds(0.3);
    EXPECT_NEAR(ball->Position().x, -2.0f, 1e-4);
    ball->SetPosition({0.9f, 0, 0});
    level->OnZeroMouseUp();
    EXPECT_EQ(level->slotIndex, 1);
    // a drop 0.5 away or more takes nowhere
    level->completeDraging = false;
    ball->SetPosition({2.4f, 0.5f, 0});
    level->OnZeroMouseUp();
    EXPECT_FALSE(level->completeDraging);
}
