// The position rules of Levels 57, 85 and 91, with a real engine, the level scripts, their answer
// components and the icon templates; a stand-in controller keeps the two flags. The screen is
// 1000 x 500 window pixels under a camera of orthographic size 5: half-width 10, half-height 5.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "levels/Level57.h"
#include "levels/Level85.h"
#include "levels/Level91.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "puzzle/PuzzleHost.h"

namespace {

class PlacementHost : public Component, public PuzzleHost {
public:
    bool completed = false;
    int completions = 0;
    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return !completed; }
    void OnComplete() override {
        if (completed) return;
        completed = true;
        ++completions;
    }
};

class PlacementLevelsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Screen::SetReferenceResolution(1000, 500);
        Screen::SetWindowSize(1000, 500);
        WriteFile("templates/RightMark.json",
                  R"({"object":{"name":"RightMark","components":[{"type":"RightIcon"}]}})");
        WriteFile("templates/WrongMark.json",
                  R"({"object":{"name":"WrongMark","components":[{"type":"WrongIcon"}]}})");
    }
    void TearDown() override {
        engine.reset();
        Screen::SetReferenceResolution(1920, 1080);
        Screen::SetWindowSize(1920, 1080);
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    // Loads a scene of a camera, the feedback holder and the given level object, and runs one frame.
    void Load(const std::string& level) {
        WriteFile("scenes/level.json", R"({"name":"Level","objects":[
            {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera","orthographicSize":5}]},
            {"name":"Feedback","components":[{"type":"FeedbackIcons","rightIcon":"RightMark","wrongIcon":"WrongMark"}]},
            )" + level + "]}");
        WriteSceneList({"scenes/level.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
        host = engine->CreateObject("Host")->AddComponent<PlacementHost>();
        Frames(1);
    }
    size_t Roots(const std::string& name) const {
        size_t n = 0;
        for (auto& root : engine->CurrentSceneRoots()) n += root->name == name;
        return n;
    }
    void Seconds(double s) {
        Ticks from = Time::now;
        while (Time::now - from < SecondsToTicks(s)) Frames(1);
    }

    PlacementHost* host = nullptr;
};

// Level 91: bulb 3 is off the screen only beyond the half-width by more than 0.1 or beyond the
// half-height by more than 0.2, and that counts only while both other bulbs are lit.
TEST_F(PlacementLevelsTest, Level91NeedsTwoLitBulbsAndTheThirdPastTheMargin) {
    struct Case {
        Vec3 bulb3;
        bool lit1, lit2;
        bool solved;
    };
    const Case cases[] = {
        {{10.05f, 0, 0}, true, true, false}, {{10.15f, 0, 0}, true, true, true},
        {{-10.15f, 0, 0}, true, true, true}, {{-10.05f, 0, 0}, true, true, false},
        {{0, 5.15f, 0}, true, true, false},  {{0, 5.25f, 0}, true, true, true},
        {{0, -5.25f, 0}, true, true, true},  {{9.9f, 4.9f, 0}, true, true, false},
        {{100, 0, 0}, true, false, false},   {{100, 0, 0}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bulb 3 at " + std::to_string(c.bulb3.x) + ", " + std::to_string(c.bulb3.y) + "; lit " +
                     std::to_string(c.lit1) + std::to_string(c.lit2));
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Load(R"({"name":"Level091","components":[
              {"type":"Level91","bulb1":{"ref":"lit1"},"bulb2":{"ref":"lit2"},"bulb3":{"ref":"bulb3"}},
              {"type":"RightAnswer"}],
             "children":[{"id":"lit1","name":"Lit1","active":false},{"id":"lit2","name":"Lit2","active":false},
                         {"id":"bulb3","name":"Bulb3","position":[3,0,0]}]})");
        Frames(3);
        ASSERT_FALSE(host->completed);
        engine->FindByPath("/Level091/Lit1")->SetActive(c.lit1);
        engine->FindByPath("/Level091/Lit2")->SetActive(c.lit2);
        engine->FindByPath("/Level091/Bulb3")->SetPosition(c.bulb3);
        Frames(1);
        EXPECT_EQ(host->completed, c.solved);
        // The test runs every frame on: after success only the first report counts.
        Frames(5);
        EXPECT_EQ(Roots("RightMark"), c.solved ? 1u : 0u);
    }
}

// Level 57: the hen goes 7 units beyond the right edge of whatever screen the level starts on.
TEST_F(PlacementLevelsTest, Level57PutsTheHenSevenBeyondTheRightEdge) {
    struct Case {
        int w, h;
        float x;
    };
    const Case cases[] = {{1000, 500, 17.0f}, {500, 1000, 9.5f}, {1000, 1000, 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Screen::SetWindowSize(c.w, c.h);
        Load(R"({"name":"Level057","components":[{"type":"Level57","hen":{"ref":"hen"}}],
             "children":[{"name":"Farm","position":[-2,1,0],"children":[{"id":"hen","name":"Hen","position":[1,1,0]}]}]})");
        Vec3 hen = engine->FindByPath("/Level057/Farm/Hen")->Position();
        EXPECT_NEAR(hen.x, c.x, 1e-4);
        EXPECT_NEAR(hen.y, 0, 1e-6);
        EXPECT_NEAR(hen.z, 0, 1e-6);
    }
}

// Level 85: a fridge under scale 0.8 is wrong even for a perfect drop; a big one takes a giraffe
// nearer than 2 in x and y (its depth does not count), which glides onto the fridge in 0.2 s.
TEST_F(PlacementLevelsTest, Level85TakesTheGiraffeOnlyIntoABigEnoughFridge) {
    struct Case {
        float scale;
        Vec3 giraffe;
        bool right;
    };
    const Case cases[] = {
        {0.79f, {1, -1, 0}, false}, {0.8f, {1.5f, -0.5f, 0}, true}, {0.8f, {2.99f, -1, 0}, true},
        {1.0f, {3, -1, 0}, false},  {1.0f, {2.9f, -1, 5}, true},    {1.2f, {1, 1.2f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fridge " + std::to_string(c.scale) + ", giraffe at " + std::to_string(c.giraffe.x) +
                     ", " + std::to_string(c.giraffe.y) + ", " + std::to_string(c.giraffe.z));
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Load(R"({"name":"Level085","components":[
              {"type":"Level85","fridge":{"ref":"fridge"},"giraffe":{"ref":"giraffe"}},
              {"type":"RightAnswer"},{"type":"WrongAnswer"}],
             "children":[{"id":"fridge","name":"Fridge","position":[1,-0.8,0]},
                         {"id":"giraffe","name":"Giraffe","position":[-3,-3,0]}]})");
        GameObject* fridge = engine->FindByPath("/Level085/Fridge");
        GameObject* giraffe = engine->FindByPath("/Level085/Giraffe");
        fridge->localScale = {c.scale, c.scale, 1};
        fridge->SetPosition({1, -1, 0});
        giraffe->SetPosition(c.giraffe);
        engine->FindObjectOfType<Level85>()->Check();
        Frames(1);
        EXPECT_EQ(host->completed, c.right);
        EXPECT_EQ(Roots("WrongMark"), c.right ? 0u : 1u);
        Seconds(0.1);
        if (c.right) {
            EXPECT_GT(Vec3::Distance(giraffe->Position(), {1, -1, 0}), 0.01f);  // still gliding
            Seconds(0.15);
            EXPECT_LT(Vec3::Distance(giraffe->Position(), {1, -1, 0}), 1e-4f);
        } else {
            Seconds(0.15);
            EXPECT_EQ(giraffe->Position(), c.giraffe);  // nothing is put back or moved
        }
    }
}

}  // namespace
