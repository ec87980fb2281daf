// Rewarded videos against a network the test controls: loads are dropped until the network has
// initialised, only the rewarded placement's playability counts, the application's pause reaches
// the network, and a button that is gone when its video ends pays nothing but still closes the
// interstitial gate.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "monetization/GameConfig.h"
#include "monetization/RewardedVideoButton.h"
#include "monetization/VideoAdController.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameSettings.h"
#include "platform/services/Toasts.h"
#include "platform/services/VideoNetwork.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"

namespace {

// Answers only what it is told to: Ready() reports a video, Finish() ends the one playing.
class TestNetwork : public VideoNetwork {
public:
    // The same name as in the videoNetworkName setting; the Rewarded_Show event is expected to
    // carry it.
    std::string Name() const override { return "TestNet"; }
    // Only records the call. A test fires onInitialised itself, so it can look at the time before
    // the network is ready.
    void Initialise(const std::string& appId) override { initialisedWith = appId; }
    void Load(const std::string& placement) override { loads.push_back(placement); }
    void Play(const std::string& placement) override { plays.push_back(placement); }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }

    std::string initialisedWith;
    std::vector<std::string> loads, plays;
    bool paused = false;
};

class VideoTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = contentDir.string() + "-data";
        std::filesystem::create_directories(dataDir);
        ASSERT_TRUE(Store::Open(dataDir));
        // A fixed time, so stored times do not depend on the day the test runs.
        WallClock::Set(1700000000);
        GameSettings::Set("videoAppId", "0123456789abcdef01234567");
        GameSettings::Set("videoRewardedId", "rewardedVideo");
        GameSettings::Set("videoNetworkName", "TestNet");
        auto owned = std::make_unique<TestNetwork>();
        // Kept before ownership moves on; the pointer stays good until TearDown sets the network
        // to null.
        network = owned.get();
        VideoNetwork::Set(std::move(owned));
        VideoAdController::Reset();
        Analytics::Clear();
        Toasts::Clear();

        // Settings and network are in place before the components exist, because starting them
        // already calls Initialise with the app id from the settings.
        GameObject* services = engine->CreateObject("Services");
        GameConfig* config = services->AddComponent<GameConfig>();
        config->rewardedVideoPeriod = 60;
        services->AddComponent<VideoAdController>();
        Frames(1);
    }
    void TearDown() override {
        // The engine goes first, so its components are gone before the network and the store they
        // use; the folder is removed after the store has closed.
        engine.reset();
        VideoNetwork::Set(nullptr);
        VideoAdController::Reset();
        Store::Close();
        std::filesystem::remove_all(dataDir);
        EngineTest::TearDown();
    }
    RewardedVideoButton* MakeButton(int* paid) {
        GameObject* object = engine->CreateObject("Watch");
        auto* button = object->AddComponent<RewardedVideoButton>();
        // Counts through the caller's pointer, so that int must outlive the button's last event.
        button->onRewarded.AddListener([paid] { ++*paid; });
        return button;
    }

    std::string dataDir;
    TestNetwork* network = nullptr;
};

TEST_F(VideoTest, LoadsWaitForTheNetworkAndOnlyTheRewardedPlacementCounts) {
    // Proves that SetUp's single frame was enough for the controller to start the network.
    EXPECT_EQ(network->initialisedWith, "0123456789abcdef01234567");
    VideoAdController::LoadRewardedAd();
    EXPECT_TRUE(network->loads.empty()) << "a load before the network is initialised is dropped";

    network->onInitialised.Invoke();
    EXPECT_TRUE(VideoAdController::adInited);
    // Exactly one load: the early one was not queued, and initialising asks for a video by itself.
    EXPECT_EQ(network->loads, std::vector<std::string>{"rewardedVideo"});

    struct Report {
        const char* placement;
        bool playable;
        bool expected;
    };
    // The rows build on each other: in the third, the flag stays true from the second although
    // another placement has just become unplayable.
    const Report reports[] = {
        {"interstitialVideo", true, false},  // another placement changes nothing
        {"rewardedVideo", true, true},
        {"interstitialVideo", false, true},
        {"rewardedVideo", false, false},
    };
    for (const Report& r : reports) {
        network->onPlayable.Invoke(r.placement, r.playable);
        EXPECT_EQ(VideoAdController::rewardedPlayable, r.expected) << r.placement << " " << r.playable;
    }
}

TEST_F(VideoTest, TheApplicationsPauseReachesTheNetwork) {
    Input::onApplicationPause.Invoke(true);
    EXPECT_TRUE(network->paused);
    Input::onApplicationPause.Invoke(false);
    EXPECT_FALSE(network->paused);
}

TEST_F(VideoTest, APressPlaysAReadyVideoOrAsksForOne) {
    network->onInitialised.Invoke();
    int paid = 0;
    RewardedVideoButton* button = MakeButton(&paid);

    button->OnClick();  // nothing ready
    EXPECT_TRUE(network->plays.empty());
    // One load came from initialising and one from the press.
    EXPECT_EQ(network->loads.size(), 2u) << "the press asks for another video";
    ASSERT_EQ(Toasts::Shown().size(), 1u);
    EXPECT_EQ(Toasts::Shown()[0].text, "Ad is not available at the moment");
    EXPECT_EQ(Toasts::Shown()[0].seconds, 1.5f);
    ASSERT_EQ(Analytics::Sent().size(), 1u);
    EXPECT_EQ(Analytics::Sent()[0].name, "AdNotAvailable");

    network->onPlayable.Invoke("rewardedVideo", true);
    button->OnClick();
    EXPECT_EQ(network->plays, std::vector<std::string>{"rewardedVideo"});
    ASSERT_EQ(Analytics::Sent().size(), 2u);
    EXPECT_EQ(Analytics::Sent()[1].name, "Rewarded_Show");
    EXPECT_EQ(Analytics::Sent()[1].params.at("network"), "TestNet");
    EXPECT_EQ(paid, 0) << "nothing is paid before the video ends";

    // A skipped video pays as well: the reward hangs on the end of the video, not on its being
    // watched through.
    network->onFinished.Invoke("rewardedVideo", "skipped");
    EXPECT_EQ(paid, 1);
    // Paying and closing the interstitial gate both leave a stored time; the next test, where
    // nothing is paid, looks for show_ads_time alone.
    EXPECT_TRUE(Store::HasKey("rewarded_video_time"));
    EXPECT_TRUE(Store::HasKey("show_ads_time"));
}

TEST_F(VideoTest, AButtonGoneBeforeItsVideoEndsPaysNothing) {
    network->onInitialised.Invoke();
    network->onPlayable.Invoke("rewardedVideo", true);
    int paid = 0;
    RewardedVideoButton* button = MakeButton(&paid);
    button->OnClick();
    ASSERT_EQ(network->plays.size(), 1u);
    engine->Destroy(button->Object());
    // The frame completes the destruction while the video is still playing for the network.
    Frames(1);

    // Ended as completed, so the missing payment comes from the missing button and not from the
    // outcome.
    network->onFinished.Invoke("rewardedVideo", "completed");
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(Store::HasKey("show_ads_time"));
}

}  // namespace
