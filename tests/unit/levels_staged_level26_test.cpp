// Level 26: the rain cloud. The level is solved only when every frame is hidden, and a second tap on
// the cloud plays the whole rain again, the worm crawling on by another half unit. A real engine
// with the level's script, its right answer and the icon template; a stand-in controller keeps the
// solved flag.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "levels/Level26.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "puzzle/PuzzleHost.h"

namespace {

class Level26Host : public Component, public PuzzleHost {
public:
    bool completed = false;
    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return !completed; }
    void OnComplete() override { completed = true; }
};

class Levels26Test : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        WriteFile("templates/RightMark.json",
                  R"({"object":{"name":"RightMark","components":[{"type":"RightIcon"}]}})");
        WriteFile("scenes/level.json", R"({"name":"Level","objects":[
            {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
            {"name":"Feedback","components":[{"type":"FeedbackIcons","rightIcon":"RightMark","wrongIcon":"RightMark"}]},
            {"name":"Level026","components":[
              {"type":"Level26","cloudRenderer":{"ref":"cloudRenderer"},"cloudToColor":"#808080",
               "waterDrop1":{"ref":"d1"},"waterDrop2":{"ref":"d2"},"waterDrop3":{"ref":"d3"},"water":{"ref":"water"},
               "worm":{"ref":"worm"},"frames":[{"ref":"f1"},{"ref":"f2"},{"ref":"f3"}]},
              {"type":"RightAnswer"}],
             "children":[
              {"name":"Cloud","components":[{"type":"SpriteRenderer","id":"cloudRenderer"}]},
              {"id":"d1","name":"Drop1","active":false},{"id":"d2","name":"Drop2","active":false},
              {"id":"d3","name":"Drop3","active":false},{"id":"water","name":"Water","active":false},
              {"id":"worm","name":"Worm","position":[2,-3,0]},
              {"id":"f1","name":"Frame1"},{"id":"f2","name":"Frame2"},{"id":"f3","name":"Frame3"}]}]})");
        WriteSceneList({"scenes/level.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
        host = engine->CreateObject("Host")->AddComponent<Level26Host>();
        Frames(1);
        level = engine->FindObjectOfType<Level26>();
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
    GameObject* At(const std::string& name) const { return engine->FindByPath("/Level026/" + name); }

    Level26Host* host = nullptr;
    Level26* level = nullptr;
};

}  // namespace

TEST_F(Levels26Test, SolvedOnlyWhenEveryFrameIsHidden) {
    struct Case {
        bool shown[3];
        bool solved;
    };
    const Case cases[] = {{{true, true, true}, false},
                          {{false, false, true}, false},
                          {{true, false, false}, false},
                          {{false, false, false}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shown[0]) + std::to_string(c.shown[1]) + std::to_string(c.shown[2]));
        for (int i = 0; i < 3; ++i) At("Frame" + std::to_string(i + 1))->SetActive(c.shown[i]);
        level->CheckComplete();
        EXPECT_EQ(host->completed, c.solved);
    }
}

// The rain's steps, and a second tap 2.35 s after the first (the worm has arrived) playing them all
// again: the worm goes on from where it is, half a unit more.
TEST_F(Levels26Test, TheRainPlaysItsStepsAndASecondTapPlaysThemAgain) {
    auto shown = [&] {
        std::string s;
        for (const char* name : {"Drop1", "Drop2", "Drop3", "Water"}) s += At(name)->ActiveSelf() ? '1' : '0';
        return s;
    };
    level->CloudClick();
    auto* cloud = At("Cloud")->GetComponent<SpriteRenderer>();
    Seconds(0.25);
    EXPECT_NEAR(cloud->color.r, 1 - 0.5f * (1 - 128 / 255.0f), 0.02f);  // linear: halfway at half time
    Seconds(0.3);
    EXPECT_NEAR(cloud->color.r, 128 / 255.0f, 1e-3);
    EXPECT_EQ(shown(), "0000");  // 0.55 s
    Seconds(0.1);
    EXPECT_EQ(shown(), "1000");  // 0.65 s, then every 0.3 s one more
    Seconds(0.3);
    EXPECT_EQ(shown(), "1100");
    Seconds(0.3);
    EXPECT_EQ(shown(), "1110");
    Seconds(0.3);
    EXPECT_EQ(shown(), "1111");
    Seconds(0.2);  // 1.75 s: the worm waits for 1.8 s
    EXPECT_EQ(At("Worm")->Position().x, 2.0f);
    Seconds(0.3);  // 2.05 s: halfway
    EXPECT_NEAR(At("Worm")->Position().x, 1.75f, 0.02f);
    Seconds(0.3);  // 2.35 s: there
    EXPECT_NEAR(At("Worm")->Position().x, 1.5f, 1e-4);

    level->CloudClick();
    Seconds(2.35);
    EXPECT_NEAR(At("Worm")->Position().x, 1.0f, 1e-4);
    EXPECT_FALSE(host->completed);  // raining solves nothing by itself
}
