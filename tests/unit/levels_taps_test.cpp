// Counted and timed tap levels given scenes that break their rules: too few lights or colours,
// rest times that do not match the lights. Each is logged when the level starts, and the level
// then ignores the input it cannot serve instead of reading past its lists.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "levels/Level19.h"
#include "levels/Level28.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/RightAnswer.h"

namespace {

class LevelsTapsTest : public EngineTest {};

TEST_F(LevelsTapsTest, RunningLightWithABrokenSceneLogsAndStaysDark) {
    struct Case {
        const char* what;
        int lights;
        int restTimes;
    };
    for (const Case& c :
         {Case{"two lights", 2, 2}, Case{"a rest time short", 3, 2}, Case{"a rest time over", 3, 4}}) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        GameObject* root = engine->CreateObject("Level028");
        root->AddComponent<RightAnswer>();
        Level28* level = root->AddComponent<Level28>();
        for (int i = 0; i < c.lights; ++i) {
            GameObject* bulb = engine->CreateObject("Lit");
            bulb->SetActive(false);
            level->bulbs.push_back(bulb);
        }
        level->restTimes.assign(c.restTimes, 0.1f);
        Frames(1);
        EXPECT_TRUE(LoggedProblemContaining("Level28"));
        level->ButtonStart();
        Frames(30);
        level->ButtonPause();
        for (auto& bulb : level->bulbs) EXPECT_FALSE(bulb->ActiveSelf());
        EXPECT_EQ(level->index, 0);
        engine->Destroy(root);
        Frames(1);
    }
}

TEST_F(LevelsTapsTest, SmokeWithTwoColoursLogsAndIgnoresTheThirdTap) {
    GameObject* root = engine->CreateObject("Level019");
    root->AddComponent<RightAnswer>();
    Level19* level = root->AddComponent<Level19>();
    SpriteRenderer* smoke = engine->CreateObject("Smoke")->AddComponent<SpriteRenderer>();
    level->smoke = smoke;
    level->colors = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    Frames(1);
    EXPECT_TRUE(LoggedProblemContaining("Level19"));
    level->OnClick();
    level->OnClick();
    level->OnClick();
    EXPECT_EQ(level->numClick, 2);
    EXPECT_EQ(smoke->color.b, 1);
}

}  // namespace
