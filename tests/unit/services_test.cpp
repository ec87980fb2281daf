// The small services: analytics lines on disk (and a log file that cannot be written), store
// addresses built from settings, toasts handed to whoever presents them, the interstitial gate and
// the demo provider's pending load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "monetization/GameConfig.h"
#include "monetization/Interstitials.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameSettings.h"
#include "platform/services/TimeGate.h"
#include "platform/services/Toasts.h"
#include "platform/services/WebPages.h"
#include "platform/store/Store.h"
#include "platform/time/Scheduler.h"
#include "platform/time/WallClock.h"

namespace {
std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("services-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TEST(AnalyticsTest, EventsAreKeptAndAppendedAsJsonLines) {
    auto dir = FreshDir("analytics");
    Analytics::Clear();
    Analytics::Open(dir.string());
    Analytics::Send("Crewmate Click");
    Analytics::Send("Rewarded_Show", {{"network", "HouseVideo"}});
    Analytics::Close();
    ASSERT_EQ(Analytics::Sent().size(), 2u);
    EXPECT_EQ(Analytics::Sent()[1].params.at("network"), "HouseVideo");

    std::ifstream in(dir / "analytics.jsonl");
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Crewmate Click");
    EXPECT_EQ(lines[1]["params"]["network"], "HouseVideo");
}

// A log file that cannot be written costs one warning, not one per event, and the events the driver
// reads are all kept.
TEST(AnalyticsTest, AnUnwritableLogIsReportedOnceAndEventsAreStillKept) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"a full disk",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/full", f); }},
        {"a directory in its place",
         [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"a data directory that is not there",
         [](const std::filesystem::path& f) { std::filesystem::remove_all(f.parent_path()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = FreshDir("analytics-unwritable");
        c.make(dir / "analytics.jsonl");
        Log::Clear();
        Log::SetQuiet(true);
        Analytics::Clear();
        Analytics::Open(dir.string());
        for (const char* name : {"Crewmate Click", "Impostor Click", "Rewarded_Show"}) Analytics::Send(name);
        Analytics::Close();
        Log::SetQuiet(false);
        int warnings = 0;
        for (const LogEntry& entry : Log::Problems())
            warnings += entry.message.find((dir / "analytics.jsonl").string()) != std::string::npos;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(Analytics::Sent().size(), 3u);
        ASSERT_EQ(Analytics::SentAsJson().size(), 3u);
        EXPECT_EQ(Analytics::SentAsJson()[2]["name"], "Rewarded_Show");
    }
}

TEST(WebPagesTest, StoreAddressesEncodeTheirIdentifier) {
    struct Case {
        std::string id, url;
    };
    GameSettings::Set("storePage", "https://tricksters.game/store/{id}?from=game");
    for (const Case& c : {Case{"tricksters", "https://tricksters.game/store/tricksters?from=game"},
                          Case{"a b&c/d", "https://tricksters.game/store/a%20b%26c%2Fd?from=game"},
                          Case{"ünï", "https://tricksters.game/store/%C3%BCn%C3%AF?from=game"}})
        EXPECT_EQ(WebPages::StorePageUrl(c.id), c.url) << c.id;
    WebPages::SetHeadless(true);  // recorded, never opened
    WebPages::Clear();
    WebPages::OpenStorePage("x y");
    ASSERT_EQ(WebPages::Opened().size(), 1u);
    EXPECT_EQ(WebPages::Opened()[0].url, "https://tricksters.game/store/x%20y?from=game");
}

TEST(ToastsTest, EveryToastIsRecordedAndPresented) {
    Toasts::Clear();
    std::vector<std::string> presented;
    Toasts::SetPresenter([&](const std::string& text, float) { presented.push_back(text); });
    Toasts::Show("Ad is not available at the moment", 1.5f);
    Toasts::SetPresenter(nullptr);
    Toasts::Show("nobody shows this one", 1);
    EXPECT_EQ(presented, (std::vector<std::string>{"Ad is not available at the moment"}));
    ASSERT_EQ(Toasts::Shown().size(), 2u);
    EXPECT_FLOAT_EQ(Toasts::Shown()[0].seconds, 1.5f);
}

// The "show_ads" gate with a real period: closed from a show until the whole period has passed, then
// open. The start-up path alone ignores a closed gate, and closes it again when it shows one.
class InterstitialGateTest : public EngineTest {
protected:
    static constexpr int PERIOD = 90;

    void SetUp() override {
        EngineTest::SetUp();
        // A data directory per test: ctest runs the tests of one file side by side.
        ASSERT_TRUE(Store::Open(FreshDir(std::string("interstitials-") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name())
                                    .string()));
        auto owned = std::make_unique<DemoInterstitialProvider>();
        demo = owned.get();
        Interstitials::SetProvider(std::move(owned));
        engine->CreateObject("Config")->AddComponent<GameConfig>()->adPeriod = PERIOD;
        Frames(1);
        ASSERT_TRUE(GameConfig::instance);
        WallClock::Set(1000);
    }
    void TearDown() override {
        Interstitials::SetProvider(nullptr);
        Store::Close();
        EngineTest::TearDown();
    }
    // A gated request with an advertisement ready: whether it was shown.
    bool GatedShowsOneAt(double clock) {
        WallClock::Set(clock);
        demo->SetReady(true);
        int before = demo->Shown();
        Interstitials::RequestGated();
        return demo->Shown() == before + 1;
    }

    DemoInterstitialProvider* demo = nullptr;
};

TEST_F(InterstitialGateTest, TheGatedRequestShowsOnlyThroughAnOpenGate) {
    // Nothing ready: nothing shown, a load begins.
    demo->SetReady(false);
    Interstitials::RequestGated();
    EXPECT_EQ(demo->Shown(), 0);
    EXPECT_EQ(demo->LoadsRequested(), 1);
    EXPECT_FALSE(Store::HasKey("show_ads_time"));
    // Ready, and the gate never closed: shown, and the gate closed now.
    EXPECT_TRUE(GatedShowsOneAt(1000));
    EXPECT_EQ(Store::GetString("show_ads_time", ""), "1000");
    // Closed until the whole 90 s have passed, open from then on.
    for (double clock : {1000.0, 1045.0, 1089.0, 1089.9}) EXPECT_FALSE(GatedShowsOneAt(clock)) << clock;
    EXPECT_EQ(demo->Shown(), 1);
    EXPECT_TRUE(GatedShowsOneAt(1090));
    EXPECT_EQ(Store::GetString("show_ads_time", ""), "1090");
}

TEST_F(InterstitialGateTest, TheStartUpAdvertisementShowsThroughAClosedGateAndClosesItAgain) {
    ASSERT_TRUE(GatedShowsOneAt(1000));
    ASSERT_FALSE(GatedShowsOneAt(1030)) << "the gate is closed for 90 s";
    // The start-up advertisement shows all the same, and the gate is closed from its time.
    EXPECT_TRUE(Interstitials::ShowNow());
    EXPECT_EQ(demo->Shown(), 2);
    EXPECT_EQ(Store::GetString("show_ads_time", ""), "1030");
    // 100 s after the first one but 70 s after the start-up one: still closed; 90 s after it: open.
    EXPECT_FALSE(GatedShowsOneAt(1100));
    EXPECT_TRUE(GatedShowsOneAt(1120));
    // With nothing ready it shows nothing and leaves the gate as it was.
    demo->SetReady(false);
    EXPECT_FALSE(Interstitials::ShowNow());
    EXPECT_EQ(Store::GetString("show_ads_time", ""), "1120");
}

// A load under way belongs to its provider: destroying the provider cancels it, so nothing runs on a
// provider that is gone.
TEST(InterstitialsTest, DestroyingTheDemoProviderCancelsItsPendingLoad) {
    Scheduler& scheduler = Scheduler::Get();
    scheduler.Clear();
    auto provider = std::make_unique<DemoInterstitialProvider>();
    provider->Load();
    EXPECT_EQ(scheduler.PendingTasks(), 1u);
    provider.reset();
    EXPECT_EQ(scheduler.PendingTasks(), 0u);
    scheduler.RunDue(Time::now + SecondsToTicks(DemoInterstitialProvider::LOAD_SECONDS) + 1);

    // A provider that lives gets its advertisement when the load is over.
    DemoInterstitialProvider living;
    living.Load();
    living.Load();  // one load at a time
    EXPECT_EQ(scheduler.PendingTasks(), 1u);
    scheduler.RunDue(Time::now + SecondsToTicks(2));
    EXPECT_TRUE(living.IsReady());
}

// A new engine drops every task of the one before, a load under way included: the next request
// starts a new load instead of waiting for one that will never end.
TEST(InterstitialsTest, ALoadDroppedWithTheEnginesTasksStartsAgain) {
    Scheduler& scheduler = Scheduler::Get();
    scheduler.Clear();
    DemoInterstitialProvider demo;
    demo.Load();
    scheduler.Clear();
    demo.Load();
    EXPECT_EQ(scheduler.PendingTasks(), 1u);
    scheduler.RunDue(Time::now + SecondsToTicks(2));
    EXPECT_TRUE(demo.IsReady());
}
