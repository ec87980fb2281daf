// The rating dialog shared by the match's end screen and the puzzle mode: its pop-in, the rate
// button (this game's store page, the stored rated flag, the click) and closing, with a real
// engine, a real store, the game's own settings and the headless sound log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "app/Prefs.h"
#include "app/RateDialog.h"
#include "platform/audio/Audio.h"
#include "platform/services/GameSettings.h"
#include "platform/services/WebPages.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"

namespace {

class RateDialogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        storeDir = (std::filesystem::path(::testing::TempDir()) /
                    ("rate-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     "-" + std::to_string(getpid())))
                       .string();
        std::filesystem::remove_all(storeDir);
        ASSERT_TRUE(Store::Open(storeDir));
        ASSERT_TRUE(GameSettings::Load(TRICKSTERS_SOURCE_CONTENT));
        WebPages::SetHeadless(true);  // recorded, never opened
        WebPages::Clear();
        Audio::Init(TRICKSTERS_SOURCE_CONTENT, true);
        WriteFile("scenes/a.json", R"({"name":"S","objects":[]})");
        WriteSceneList({"scenes/a.json"});
        ASSERT_TRUE(engine->StartWithScene(0));

        GameObject* root = engine->CreateObject("RateDialog");
        dialog = root->AddComponent<RateDialog>();
        content = engine->CreateObject("Content", root);
        overlay = engine->CreateObject("Overlay", root)->AddComponent<Image>();
        overlay->color = {0, 0, 0, 1};
        dialog->content = content;
        dialog->overlay = overlay;
        root->SetActive(false);  // as the scene keeps it until asked
    }
    void TearDown() override {
        Audio::Shutdown();
        WebPages::Clear();
        engine.reset();
        Store::Close();
        std::filesystem::remove_all(storeDir);
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    void RunSeconds(double seconds, Ticks from) {
        while (Time::now - from < SecondsToTicks(seconds)) Frames(1);
    }
    std::string LastSound() const { return Audio::Plays().empty() ? "" : Audio::Plays().back().name; }

    std::string storeDir;
    RateDialog* dialog = nullptr;
    GameObject* content = nullptr;
    Image* overlay = nullptr;
};

TEST_F(RateDialogTest, ShowPopsThePanelPastItsRestingSizeAndDimsTheScreenBehind) {
    for (int round = 0; round < 2; ++round) {  // Show and Hide only switch: it shows again alike
        SCOPED_TRACE(round);
        content->localScale = {1, 1, 1};
        overlay->SetAlpha(1);
        Ticks start = Time::now;
        dialog->Show();
        EXPECT_TRUE(dialog->Object()->ActiveSelf());
        EXPECT_EQ(content->localScale, (Vec3{0.3f, 0.3f, 0.3f}));
        EXPECT_EQ(overlay->Alpha(), 0.0f);
        RunSeconds(0.25, start);
        EXPECT_FLOAT_EQ(content->localScale.x, 0.8f);
        EXPECT_FLOAT_EQ(content->localScale.y, 0.8f);
        EXPECT_FLOAT_EQ(overlay->Alpha(), 0.25f);
        RunSeconds(0.32, start);
        EXPECT_FLOAT_EQ(content->localScale.x, 0.75f);
        EXPECT_FLOAT_EQ(content->localScale.z, 0.75f);
        RunSeconds(1, start);
        EXPECT_FLOAT_EQ(content->localScale.x, 0.75f);
        EXPECT_FLOAT_EQ(overlay->Alpha(), 0.25f);
        dialog->Hide();
        EXPECT_FALSE(dialog->Object()->ActiveSelf());
        EXPECT_EQ(LastSound(), "button");
    }
}

TEST_F(RateDialogTest, RatingOpensThisGamesStorePageAndIsRememberedForGood) {
    dialog->Show();
    ASSERT_FALSE(Prefs::IsRated());
    size_t soundsBefore = Audio::Plays().size();
    dialog->RateGame();

    // The same store page as the home screen's store button: this game's own.
    ASSERT_EQ(WebPages::Opened().size(), 1u);
    EXPECT_EQ(WebPages::Opened()[0].url, GameSettings::Get("buyPage"));
    EXPECT_EQ(WebPages::Opened()[0].url, "https://tricksters.game/store/tricksters");
    EXPECT_TRUE(Prefs::IsRated());
    EXPECT_EQ(Store::GetInt("rate_game", 0), 1);
    ASSERT_EQ(Audio::Plays().size(), soundsBefore + 1);
    EXPECT_EQ(LastSound(), "button");
    EXPECT_TRUE(dialog->Object()->ActiveSelf()) << "the dialog stays until it is closed";

    // The flag survives the store being closed and opened again, as a restart would.
    Store::Close();
    ASSERT_TRUE(Store::Open(storeDir));
    EXPECT_TRUE(Prefs::IsRated());
}

TEST_F(RateDialogTest, PlayButtonOnlyClicks) {
    dialog->Show();
    size_t soundsBefore = Audio::Plays().size();
    dialog->PlayButton();
    EXPECT_EQ(Audio::Plays().size(), soundsBefore + 1);
    EXPECT_EQ(LastSound(), "button");
    EXPECT_TRUE(dialog->Object()->ActiveSelf());
    EXPECT_TRUE(WebPages::Opened().empty());
    EXPECT_FALSE(Prefs::IsRated());
}

}  // namespace
