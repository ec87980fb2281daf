// Levels 11, 30 and 38 on a real engine: the handlers called as the levels' bindings call them,
// the level reporting through its own RightAnswer and WrongAnswer to a stand-in controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "levels/Level11.h"
#include "levels/Level30.h"
#include "levels/Level38.h"
#include "platform/render/TextLabel.h"
#include "platform/time/Time.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

namespace {

// Keeps the controller's two flags and solves the level once, as the controller does.
class SolvedFlagHost : public Component, public PuzzleHost {
public:
    bool completed = false;
    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return !completed; }
    void OnComplete() override { completed = true; }
};

class LevelsPicksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        host = engine->CreateObject("Controller")->AddComponent<SolvedFlagHost>();
        level = engine->CreateObject("Level");
        level->AddComponent<RightAnswer>();
        level->AddComponent<WrongAnswer>();
    }
    void TearDown() override {
        engine.reset();
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    // An object with a number written on a child label, as the level's balls are made.
    GameObject* Numbered(const std::string& number) {
        GameObject* ball = engine->CreateObject("Ball", level);
        engine->CreateObject("Number", ball)->AddComponent<TextLabel>()->text = number;
        return ball;
    }
    TextLabel* Template() {
        GameObject* o = engine->CreateObject("NumberLabel", level);
        o->SetActive(false);
        return o->AddComponent<TextLabel>();
    }
    void RunSeconds(double seconds) {
        Ticks from = Time::now;
        while (Time::now - from < SecondsToTicks(seconds)) Frames(1);
    }

    SolvedFlagHost* host = nullptr;
    GameObject* level = nullptr;
};

}  // namespace

// The sum is of what was picked, however many picks that is: 5 and 7 are right with two picks.
TEST_F(LevelsPicksTest, Level30SumsWhatWasPickedEvenWithFewerThanThreePicks) {
    auto* script = level->AddComponent<Level30>();
    script->numberLabel = Template();
    GameObject* five = Numbered("5");
    GameObject* seven = Numbered("7");
    Frames(1);
    script->OnClick(five);
    script->OnClick(seven);
    script->CheckComplete();
    EXPECT_TRUE(host->completed);
}

// The same ball picked twice counts twice (6 + 6), and a wrong sum forgets its picks at once: a
// second submit in the pause adds up nothing.
TEST_F(LevelsPicksTest, Level30CountsARepeatedPickAndForgetsPicksOnAWrongSum) {
    auto* script = level->AddComponent<Level30>();
    script->numberLabel = Template();
    GameObject* six = Numbered("6");
    GameObject* one = Numbered("1");
    Frames(1);
    script->OnClick(one);
    script->CheckComplete();
    EXPECT_FALSE(host->completed);
    EXPECT_TRUE(script->clickedObjs.empty());
    EXPECT_FALSE(script->playable);
    RunSeconds(1.0);
    ASSERT_TRUE(script->playable);
    script->OnClick(six);
    script->OnClick(six);
    script->CheckComplete();
    EXPECT_TRUE(host->completed);
}

// A ball whose label is not a whole number is a content fault: it counts 0 and the log names it.
TEST_F(LevelsPicksTest, Level30CountsAnUnreadableNumberAsZeroAndLogsIt) {
    auto* script = level->AddComponent<Level30>();
    script->numberLabel = Template();
    GameObject* twelve = Numbered("12");
    GameObject* blot = Numbered("1x");
    Frames(1);
    script->OnClick(twelve);
    script->OnClick(blot);
    script->CheckComplete();
    EXPECT_TRUE(host->completed);
    EXPECT_TRUE(LoggedProblemContaining("reads \"1x\", not a whole number"));
}

// A level with fewer than six pictures is refused with a logged error, and its taps do nothing.
TEST_F(LevelsPicksTest, Level11RefusesAnythingButSixPictures) {
    auto* script = level->AddComponent<Level11>();
    script->numberLabel = Template();
    std::vector<GameObject*> pictures;
    for (int i = 0; i < 5; ++i) {
        pictures.push_back(engine->CreateObject("Picture", level));
        script->objs.push_back(pictures.back());
    }
    Frames(1);
    EXPECT_TRUE(LoggedProblemContaining("Level11"));
    for (int tap = 0; tap < 3; ++tap) script->OnClick(pictures[tap]);
    EXPECT_EQ(script->currentNumber, 1);
    EXPECT_TRUE(script->numbers.empty());
    EXPECT_FALSE(host->completed);
}

// The hen is handed to the level 0.1 s after it is made, not before, where she stands in the world.
TEST_F(LevelsPicksTest, Level38SetsTheChickenFreeAfterATenthOfASecondWhereItStands) {
    GameObject* hay = engine->CreateObject("Haystack", level);
    hay->localPosition = {1, -2, 0};
    hay->localScale = {2, 2, 1};
    GameObject* hen = engine->CreateObject("Hen", hay);
    hen->localPosition = {0.5f, 0.25f, 0};
    level->AddComponent<Level38>()->chicken = hen;
    Frames(1);
    RunSeconds(0.08);
    EXPECT_EQ(hen->Parent(), hay);
    RunSeconds(0.03);
    ASSERT_EQ(hen->Parent(), level);
    EXPECT_FLOAT_EQ(hen->Position().x, 2);
    EXPECT_FLOAT_EQ(hen->Position().y, -1.5f);
    EXPECT_FLOAT_EQ(hen->LossyScale().x, 2);
    hay->localPosition = {-3, -2, 0};
    EXPECT_FLOAT_EQ(hen->Position().x, 2);
}
