// Level 27's timing: the sun must have been out for 2.5 s before the ice starts melting and 5 s
// before it is gone, and the car, checked 1 s after it starts, gets through only when no ice is left.
// A real engine with the level's script, its answer components and the icon templates; a stand-in
// controller keeps the two flags.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "levels/Level27.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/components/UIDragManager.h"

namespace {

class Level27Host : public Component, public PuzzleHost {
public:
    bool completed = false;
    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return !completed; }
    void OnComplete() override { completed = true; }
};

class Levels27Test : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        WriteFile("templates/RightMark.json",
                  R"({"object":{"name":"RightMark","components":[{"type":"RightIcon"}]}})");
        WriteFile("templates/WrongMark.json",
                  R"({"object":{"name":"WrongMark","components":[{"type":"WrongIcon"}]}})");
        WriteFile("scenes/level.json", R"({"name":"Level","objects":[
            {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
            {"name":"Feedback","components":[{"type":"FeedbackIcons","rightIcon":"RightMark","wrongIcon":"WrongMark"}]},
            {"name":"Question","tag":"QuestionText","position":[0,6,0]},
            {"name":"Level027","components":[
              {"type":"Level27","allObjects":[{"ref":"car"},{"ref":"cloud"}],"sun":{"ref":"sun"},
               "cloud":{"ref":"cloud"},"car":{"ref":"car"},"ice":{"ref":"ice"},"iceMelting":{"ref":"melting"}},
              {"type":"RightAnswer"},{"type":"WrongAnswer"}],
             "children":[
              {"id":"sun","name":"Sun","position":[2,4,0]},
              {"id":"cloud","name":"Cloud","position":[2,4,0]},
              {"id":"car","name":"Car","position":[-3,-2,0]},
              {"id":"ice","name":"Ice","position":[0,-2,0]},
              {"id":"melting","name":"IceMelting","position":[0,-2,0],"active":false}]}]})");
        WriteSceneList({"scenes/level.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
        host = engine->CreateObject("Host")->AddComponent<Level27Host>();
        Frames(1);
        level = engine->FindObjectOfType<Level27>();
        ASSERT_NE(level, nullptr);
        car = engine->FindByPath("/Level027/Car");
        cloud = engine->FindByPath("/Level027/Cloud");
        ice = engine->FindByPath("/Level027/Ice");
        melting = engine->FindByPath("/Level027/IceMelting");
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
    // Moves the cloud (as a drag would) and reports the move as the cloud's release does.
    void MoveCloud(Vec3 to) {
        cloud->SetPosition(to);
        level->CheckTheSun();
    }
    size_t WrongIcons() const {
        size_t n = 0;
        for (auto& root : engine->CurrentSceneRoots()) n += root->name == "WrongMark";
        return n;
    }

    Level27Host* host = nullptr;
    Level27* level = nullptr;
    GameObject *car = nullptr, *cloud = nullptr, *ice = nullptr, *melting = nullptr;
};

}  // namespace

// The ice starts melting 2.5 s after the sun comes out and is gone at 5 s, so the car's check 1 s
// after its start finds the road clear only when it starts 4 s or more after the sun came out.
TEST_F(Levels27Test, TheCarGetsThroughOnlyWhenItStartsFourSecondsAfterTheSunCameOut) {
    struct Case {
        double startAfter;
        bool through;
    };
    const Case cases[] = {{4.0, true}, {3.9, false}, {2.0, false}, {6.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("car started " + std::to_string(c.startAfter) + " s after the sun came out");
        if (&c != cases) {  // a fresh level for every case
            TearDown();
            SetUp();
        }
        MoveCloud({-2, 4, 0});
        EXPECT_TRUE(level->sunAppeared);
        Seconds(2.4);
        EXPECT_TRUE(ice->ActiveSelf());
        Seconds(0.2);
        EXPECT_FALSE(ice->ActiveSelf());
        EXPECT_TRUE(melting->ActiveSelf());
        Seconds(c.startAfter - 2.6);
        level->StartTheCar();
        Seconds(3.1);
        EXPECT_EQ(host->completed, c.through);
        EXPECT_EQ(WrongIcons(), c.through ? 0u : 1u);
        if (c.through) {
            EXPECT_NEAR(car->Position().x, -3 + 4.7f, 1e-4);
        }
    }
}

// Covering the sun again before the second 2.5 s are over leaves the melting ice on the road: the
// car is stopped, and 1 s after the wrong answer the ice is whole again and everything is back.
TEST_F(Levels27Test, CoveringTheSunAgainLeavesTheMeltingIceAndTheRetryPutsAllBack) {
    Vec3 cloudStart = cloud->Position();
    MoveCloud({-2, 4, 0});
    Seconds(3.0);
    ASSERT_TRUE(melting->ActiveSelf());
    MoveCloud({2.5f, 4.5f, 0});  // 0.71 from the sun: covered
    EXPECT_FALSE(level->sunAppeared);
    Seconds(3.0);
    EXPECT_TRUE(melting->ActiveSelf());
    EXPECT_FALSE(ice->ActiveSelf());

    MoveCloud({-2, 4, 0});  // out again, and driving off at once
    level->StartTheCar();
    Seconds(0.95);
    EXPECT_EQ(WrongIcons(), 0u);
    Seconds(0.1);
    EXPECT_EQ(WrongIcons(), 1u);
    float stoppedAt = car->Position().x;
    EXPECT_NEAR(stoppedAt, -3 + 4.7f / 3, 0.03f);
    Seconds(0.8);
    EXPECT_EQ(car->Position().x, stoppedAt);
    EXPECT_EQ(cloud->Position(), Vec3(-2, 4, 0));
    Seconds(0.2);
    EXPECT_EQ(car->Position(), Vec3(-3, -2, 0));
    EXPECT_EQ(cloud->Position(), cloudStart);
    EXPECT_TRUE(ice->ActiveSelf());
    EXPECT_FALSE(melting->ActiveSelf());
    EXPECT_FALSE(level->sunAppeared);
    EXPECT_FALSE(level->carStarted);
    // The sequence started by the last uncovering was stopped with the wrong answer: the whole ice
    // block stays, however long the player waits.
    Seconds(6.0);
    EXPECT_TRUE(ice->ActiveSelf());
    EXPECT_FALSE(host->completed);
}

// A second start while the car drives changes nothing: it arrives 3 s after the first, 4.7 on.
TEST_F(Levels27Test, ASecondStartWhileTheCarDrivesDoesNothing) {
    ice->SetActive(false);
    level->StartTheCar();
    Seconds(1.5);
    level->StartTheCar();
    Seconds(1.45);
    EXPECT_FALSE(host->completed);
    Seconds(0.1);
    EXPECT_TRUE(host->completed);
    Seconds(2.0);
    EXPECT_NEAR(car->Position().x, -3 + 4.7f, 1e-4);
}

// The question text is draggable while the level is there, and no longer once the level has gone.
TEST_F(Levels27Test, TheQuestionTextIsDraggableOnlyWhileTheLevelIsThere) {
    GameObject* question = engine->FindByPath("/Question");
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->GetComponent<UIDragManager>(), nullptr);
    engine->Destroy(engine->FindByPath("/Level027"));
    Frames(2);
    EXPECT_EQ(engine->FindByPath("/Level027"), nullptr);
    EXPECT_EQ(question->GetComponent<UIDragManager>(), nullptr);
}
