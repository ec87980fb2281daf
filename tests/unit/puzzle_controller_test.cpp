// The puzzle controller's completion and the dialogs around it, with a real engine, a real store,
// the headless sound log and the analytics log: one win however many answers report it, the win
// dialog 1.5 s after the right answer, the pop-in and the banner, and the progress Next and the
// paid skip write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "app/Prefs.h"
#include "platform/audio/Audio.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/GameController.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/SkipDialog.h"
#include "puzzle/WinDialog.h"

namespace {

// Runs the controller against a store directory of its own and a small scene written by SetUp. A
// test writes any stored values it needs, calls StartController, then steps frames and reads the
// results back.
class PuzzleControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        // The test name and process id keep tests that run at the same time out of each other's
        // store. Leftovers under the same name are removed before the store opens, so it starts
        // empty.
        storeDir =
            (std::filesystem::path(::testing::TempDir()) /
             ("controller-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
              "-" + std::to_string(getpid())))
                .string();
        std::filesystem::remove_all(storeDir);
        ASSERT_TRUE(Store::Open(storeDir));
        Audio::Init(TRICKSTERS_SOURCE_CONTENT, true);
        Analytics::Clear();
        // The files are in place before the scene starts, and StartController hands the two lang
        // paths to the controller.
        WriteFile("lang/10.txt", "level_1^Q^T^E\n");
        WriteFile("lang/keys.txt", "level_1\nlevel_2\n");
        WriteFile("scenes/a.json", R"({"name":"S","objects":[]})");
        WriteSceneList({"scenes/a.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
    }
    void TearDown() override {
        Audio::Shutdown();
        // The engine goes while the store is still open, and the directory is deleted after the
        // store has been closed.
        engine.reset();
        Store::Close();
        std::filesystem::remove_all(storeDir);
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }

    // A controller with a win dialog (its panel and banner), the balance label and the level keys,
    // started as the scene would start it.
    GameController* StartController() {
        GameObject* dialogRoot = engine->CreateObject("WinDialog");
        win = dialogRoot->AddComponent<WinDialog>();
        panel = engine->CreateObject("Content", dialogRoot);
        GameObject* banner = engine->CreateObject("Bravo", panel);
        RectTransform::Require(banner);
        win->content = panel;
        win->bravo = banner;
        dialogRoot->SetActive(false);

        GameObject* root = engine->CreateObject("GameController");
        root->SetActive(false);  // fields first, as a scene sets them before any hook
        game = root->AddComponent<GameController>();
        game->langConfigs.configs = {{"lang/10.txt", 10}};
        game->levelInfoKeyText = "lang/keys.txt";
        game->winDialog = win;
        game->keyBalanceText = engine->CreateObject("Balance")->AddComponent<Label>();
        // Switching the root on lets the hooks run with the fields set, and the frame after it
        // passes before a test acts. Stored values the controller should start from must be
        // written before this.
        root->SetActive(true);
        Frames(1);
        return game;
    }
    int Played(const std::string& name) const {
        int n = 0;
        for (const SoundPlay& play : Audio::Plays()) n += play.name == name;
        return n;
    }
    // Time counts from the given tick, not from the call, so calls sharing one start name points
    // on one clock: 1.45 and then 1.55 runs about 0.1 s more. It stops at the first frame at or
    // past the mark.
    void RunSeconds(double seconds, Ticks from) {
        while (Time::now - from < SecondsToTicks(seconds)) Frames(1);
    }

    std::string storeDir;
    GameController* game = nullptr;
    WinDialog* win = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(PuzzleControllerTest, ManyRightAnswersInOneFrameMakeOneWinShownAfterOneAndAHalfSeconds) {
    StartController();
    GameObject* answer = engine->CreateObject("Answer");
    RightAnswer* right = answer->AddComponent<RightAnswer>();
    Ticks start = Time::now;
    game->OnComplete();  // a level script ...
    right->Show();       // ... and a feedback component, in the same frame
    game->OnComplete();
    EXPECT_TRUE(game->completed);
    EXPECT_FALSE(game->interactable);
    // No frame has run yet: the sound and the event come from the calls themselves, and three
    // reports leave one of each.
    EXPECT_EQ(Played("right"), 1);
    ASSERT_EQ(Analytics::Sent().size(), 1u);
    EXPECT_EQ(Analytics::Sent()[0].name, "Complete Level");
    ASSERT_TRUE(Analytics::Sent()[0].params.at("Level").is_number_integer()) << "the level goes as a number";
    EXPECT_EQ(Analytics::Sent()[0].params.at("Level").get<int>(), 1);

    // 1.45 and 1.55 stand on either side of the 1.5 s delay, so the dialog has to appear between
    // the two checks.
    RunSeconds(1.45, start);
    EXPECT_FALSE(win->Object()->ActiveSelf()) << "the dialog waits 1.5 s";
    EXPECT_EQ(Played("win"), 0);
    RunSeconds(1.55, start);
    EXPECT_TRUE(win->Object()->ActiveSelf());
    EXPECT_EQ(Played("win"), 1);
    // Long enough for a second delayed dialog to have come up, had the extra reports queued one.
    RunSeconds(4, start);
    EXPECT_EQ(Played("right"), 1);
    EXPECT_EQ(Played("win"), 1);
    EXPECT_EQ(Analytics::Sent().size(), 1u);
}

TEST_F(PuzzleControllerTest, TheWinDialogPopsInAndItsBannerRisesSevenHundredToItsPlace) {
    StartController();
    Ticks start = Time::now;
    win->Show();
    RectTransform* banner = RectTransform::Of(win->bravo.Get());
    // Show sets the starting pose at once, as no frame has run since the call.
    EXPECT_FLOAT_EQ(panel->localScale.x, 0.3f);
    EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, -700);
    RunSeconds(0.25, start);
    // The pop overshoots to 1.05 at 0.25 s and has settled at exactly 1 by 0.32 s; the banner is
    // checked later, at 0.5 s.
    EXPECT_NEAR(panel->localScale.x, 1.05f, 1e-4);
    RunSeconds(0.32, start);
    EXPECT_FLOAT_EQ(panel->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(panel->localScale.y, 1.0f);
    RunSeconds(0.5, start);
    EXPECT_FLOAT_EQ(banner->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, 0);
}

TEST_F(PuzzleControllerTest, NextAndThePaidSkipWriteProgressAsTheRulesSay) {
    struct Case {
        const char* what;
        int current, unlocked;
        bool paidSkip;
        int wantCurrent, wantUnlocked;
    };
    // Next moves the current level on by one and raises the unlocked level just when the new level
    // passes it: 37 with 50 unlocked gives 38 and 50, while 1 with 1 gives 2 and 2.
    const Case cases[] = {
        {"Next on the furthest level", 1, 1, false, 2, 2},
        {"Next on an old level leaves the unlocked level", 37, 50, false, 38, 50},
        {"Next on the last level", 100, 100, false, 101, 101},
        {"the paid skip unlocks the next level", 5, 5, true, 6, 6},
    };
    StartController();
    GameObject* skipRoot = engine->CreateObject("SkipDialog");
    SkipDialog* skip = skipRoot->AddComponent<SkipDialog>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetLevel(c.current);
        Prefs::SetUnlockedLevel(c.unlocked);
        // The cases share one controller, so the balance goes back to 5 each time; the skip's
        // price of 2 then shows as 3 left whatever ran before.
        game->SetNumKeys(5);
        if (c.paidSkip) {
            skip->OnSkipClick();
            EXPECT_EQ(Prefs::GetNumKeys(), 3);
            // The fallback of -1 tells a missing entry from a stored balance.
            EXPECT_EQ(Store::GetInt("num_keys", -1), 3);
        } else {
            win->OnNextClick();
            EXPECT_EQ(Prefs::GetNumKeys(), 5) << "solving pays nothing";
        }
        EXPECT_EQ(Prefs::GetLevel(), c.wantCurrent);
        EXPECT_EQ(Prefs::GetUnlockedLevel(), c.wantUnlocked);
    }
}

TEST_F(PuzzleControllerTest, TheBalanceLabelAndTheStoreAlwaysAgree) {
    // Written before the start, because the controller takes its opening balance from the store.
    Store::SetInt("num_keys", 7);
    StartController();
    EXPECT_EQ(game->NumKeys(), 7);
    EXPECT_EQ(game->keyBalanceText->GetText(), "7");
    // A rewarded video is worth one key, so 7 becomes 8 in the label and the store with no frame
    // in between.
    game->OnRewardedVideo();
    EXPECT_EQ(game->keyBalanceText->GetText(), "8");
    EXPECT_EQ(Store::GetInt("num_keys", -1), 8);
    // A balance that would go below nothing stays at nothing, in the label too.
    game->SetNumKeys(-2);
    EXPECT_EQ(game->keyBalanceText->GetText(), "0");
    EXPECT_EQ(Store::GetInt("num_keys", -1), 0);
}

}  // namespace
