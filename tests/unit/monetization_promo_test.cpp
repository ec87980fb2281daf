// Cross-promotion and the web client with the real engine loop: the house advertisement cycles
// through the pictured games, a broken list or picture changes nothing, a silent server stalls no
// frame, and a list from the web can never read the player's files.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "EngineFixture.h"
#include "monetization/MInterstitialAd.h"
#include "monetization/PromoGames.h"
#include "monetization/PromoItem.h"
#include "platform/render/Sprite.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameSettings.h"
#include "platform/services/Http.h"
#include "platform/ui/Label.h"

namespace {

// Drives the house advertisement, the web client and a promotion tile through real engine frames.
// The fixture writes lists and pictures into the content folder, points an advertisement at a list
// and runs frames until no request is pending; the tests then read the advertisement's static
// state, the analytics events and the log. That static state outlives a test, so set-up and
// tear-down both reset it. Other tests call the web client directly, down to a request held open
// by a local server in a second thread.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TRICKSTERS_TEST_FIXTURES) + "/web/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PromoTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("settings.json", R"({"httpTimeout": "1"})");
        GameSettings::Load(contentDir.string());
        Http::Install(*engine);
        Http::Clear();
        Analytics::Clear();
        MInterstitialAd::Reset();
        // Copied beside the lists, so a bare featureUrl such as igloo_hop.png resolves to
        // promo/igloo_hop.png.
        for (const char* picture : {"igloo_hop.png", "tomato_drop.png", "tricksters_part_2.png"})
            WriteFile(std::string("promo/") + picture, ReadFixture(picture));
    }
    void TearDown() override {
        Http::Shutdown();
        MInterstitialAd::Reset();
        EngineTest::TearDown();
    }
    std::string ListAddress(const std::string& file) {
        return "file://" + (contentDir / "promo" / file).string();
    }
    // Runs frames until no request is under way (at most about two seconds of wall time).
    void FramesUntilQuiet() {
        // The first frame runs even with nothing pending, because an advertisement just created
        // may not have asked for its list yet; without it the loop could end at once. After that,
        // 200 rounds with waits of 10 ms make the two seconds.
        for (int i = 0; i < 200 && (i == 0 || Http::Pending() > 0); ++i) {
            Frames(1);
            Http::WaitForActivity(10);
        }
        ASSERT_EQ(Http::Pending(), 0u);
    }
    MInterstitialAd* HouseAd(const std::string& list) {
        GameObject* object = engine->CreateObject("HouseAd");
        auto* ad = object->AddComponent<MInterstitialAd>();
        ad->linkUrl = ListAddress(list);
        return ad;
    }
};

const char* const THREE_GAMES = R"({"listGames":[
    {"name":"Igloo Hop","id":"igloo-hop","featureUrl":"igloo_hop.png"},
    {"name":"Tomato Drop","id":"tomato-drop","featureUrl":"tomato_drop.png"},
    {"name":"Tricksters Part 2","id":"tricksters-part-2","featureUrl":"tricksters_part_2.png"}]})";

TEST_F(PromoTest, FourShowsOfThreePicturedGamesCycleOneTwoThreeOne) {
    WriteFile("promo/list.json", THREE_GAMES);
    HouseAd("list.json");
    FramesUntilQuiet();
    ASSERT_TRUE(MInterstitialAd::IsLoaded());

    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) MInterstitialAd::Show();
    for (const AnalyticsEvent& e : Analytics::Sent())
        if (e.name == "MInterstitial_Show") shown.push_back(e.params.at("appName").get<std::string>());
    ASSERT_EQ(shown.size(), 4u);
    // The list is shuffled, so the test can fix the set of the first three names but not their
    // order.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.begin() + 3),
              (std::set<std::string>{"Igloo Hop", "Tomato Drop", "Tricksters Part 2"}));
    // Three games wrap around: the fourth show has index 3, and 3 % 3 is 0 again.
    EXPECT_EQ(shown[3], shown[0]);
    // in the order of the shuffled list
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(MInterstitialAd::games[i].name, shown[i]);
    // The index counts shows and is not wrapped itself: it stands at 4 here, not at 1.
    EXPECT_EQ(MInterstitialAd::showIndex, 4);
}

TEST_F(PromoTest, ABrokenListLeavesThePreviousOneInPlace) {
    WriteFile("promo/list.json", THREE_GAMES);
    HouseAd("list.json");
    FramesUntilQuiet();
    ASSERT_EQ(MInterstitialAd::games.size(), 3u);
    // Order is compared as well as content: a failed list must not even shuffle the games again.
    std::vector<std::string> before;
    for (auto& g : MInterstitialAd::games) before.push_back(g.name);

    // The faults sit at different depths: text that is no JSON, a missing or wrong listGames, an
    // entry of the wrong kind, and a field that is missing or no string.
    const std::pair<const char*, const char*> lists[] = {
        {"garbage", "not a list at all"},
        {"no listGames", R"({"games":[]})"},
        {"listGames not a list", R"({"listGames":{"name":"x"}})"},
        {"a game that is no object", R"({"listGames":["Igloo Hop"]})"},
        {"a missing id", R"({"listGames":[{"name":"A","featureUrl":"igloo_hop.png"}]})"},
        {"a number for a name", R"({"listGames":[{"name":7,"id":"a","featureUrl":"igloo_hop.png"}]})"},
        {"an empty file", ""},
    };
    for (const auto& [what, text] : lists) {
        SCOPED_TRACE(what);
        // Emptied for each case, or the problem logged for the case before would satisfy the check
        // for bad.json.
        Log::Clear();
        WriteFile("promo/bad.json", text);
        HouseAd("bad.json");
        FramesUntilQuiet();
        std::vector<std::string> after;
        for (auto& g : MInterstitialAd::games) after.push_back(g.name);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(MInterstitialAd::IsLoaded());
        EXPECT_TRUE(LoggedProblemContaining("bad.json")) << "the fault is logged";
    }
}

TEST_F(PromoTest, PicturesThatAreNotSmallPngsOrJpegsAreRefused) {
    std::string png = ReadFixture("igloo_hop.png");
    // A PNG opens with 8 signature bytes and a 25-byte IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum), 33 in all. The picture's size can be read from that, so the refusal has to come
    // from what follows.
    std::string corrupt = png.substr(0, 33) + std::string(400, 'x');  // a sound header, then noise
    const std::pair<const char*, std::string> pictures[] = {
        {"a picture 4096 pixels wide", ReadFixture("wide_4096x16.png")},
        {"a PNG whose data is noise", corrupt},
        {"an SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>"},
        {"an HTML page", "<html>404</html>"},
        {"nothing", ""},
        {"a JPEG marker and no frame", "\xFF\xD8\xFF\xE0\x00\x10JFIF"},
    };
    for (const auto& [what, bytes] : pictures) {
        std::string error;
        EXPECT_EQ(Sprite::FromPicture("test", bytes, error), nullptr) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    std::string error;
    const Sprite* good = Sprite::FromPicture("igloo", png, error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_FLOAT_EQ(good->nativeSize.x, 6.4f);  // 640 x 360 pixels at 100 a unit
    EXPECT_FLOAT_EQ(good->nativeSize.y, 3.6f);
    EXPECT_EQ(good->pivot, Vec2(0.5f, 0.5f));
}

TEST_F(PromoTest, AListFromTheWebCannotReadFilesAndAFileMustLieInTheContent) {
    std::string secret = (contentDir.parent_path() / "secret.txt").string();
    std::ofstream(secret) << "the player's own file";
    struct Case {
        const char* what;
        HttpRequest request;
        bool ok;
    };
    const std::string inside = (contentDir / "promo" / "igloo_hop.png").string();
    // A request holds the address, the time limit in seconds, the largest body in bytes and the
    // folder that files may come from; an empty folder allows no file. The way out through ..
    // begins with the allowed folder's own path, so comparing the start of the text would let it
    // pass; the path has to be resolved first.
    const Case cases[] = {
        {"a content file, allowed", {"file://" + inside, 1, 1 << 20, contentDir.string()}, true},
        {"a content file from a web list", {"file://" + inside, 1, 1 << 20, ""}, false},
        {"a file beside the content", {"file://" + secret, 1, 1 << 20, contentDir.string()}, false},
        {"a way out through ..",
         {"file://" + (contentDir / ".." / "secret.txt").string(), 1, 1 << 20, contentDir.string()},
         false},
        {"another scheme", {"ftp://127.0.0.1/x", 1, 1 << 20, ""}, false},
        {"a file larger than allowed", {"file://" + inside, 1, 1000, contentDir.string()}, false},
    };
    for (const Case& c : cases) {
        std::optional<HttpResponse> got;
        Http::Get(c.request, [&](const HttpResponse& r) { got = r; });
        FramesUntilQuiet();
        ASSERT_TRUE(got.has_value()) << c.what;
        EXPECT_EQ(got->Ok(), c.ok) << c.what << ": " << got->error;
        if (!c.ok) {
            EXPECT_TRUE(got->body.empty()) << c.what;
        }
    }
    std::filesystem::remove(secret);
}

TEST_F(PromoTest, RelativePictureAddressesResolveAgainstTheList) {
    // A reference is joined to the list's folder and the list's own query is dropped:
    // list.json?v=2 and pics/a.png give /games/pics/a.png. A leading slash replaces the whole path
    // but keeps host and port, and a reference with its own scheme is taken as it is.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://h:8/games/list.json", "a.png", "http://h:8/games/a.png"},
        {"http://h:8/games/list.json?v=2", "pics/a.png", "http://h:8/games/pics/a.png"},
        {"http://h:8/games/list.json", "/a.png", "http://h:8/a.png"},
        {"http://h:8/games/list.json", "https://cdn/a.png", "https://cdn/a.png"},
        {"file:///c/promo/games.json", "a.png", "file:///c/promo/a.png"},
    };
    for (const auto& [base, reference, expected] : cases) EXPECT_EQ(Http::Resolve(base, reference), expected);
}

TEST_F(PromoTest, ATileShowsItsNameAndHidesItselfWhenNotEnabled) {
    GameObject* grid = engine->CreateObject("Tiles");
    PromoItem* shown = nullptr;
    PromoItem* hidden = nullptr;
    for (bool enabled : {true, false}) {
        GameObject* tile = engine->CreateObject(enabled ? "Shown" : "Hidden", grid);
        Label* name = engine->CreateObject("Name", tile)->AddComponent<Label>();
        PromoItem* item = tile->AddComponent<PromoItem>();
        item->appName = enabled ? "Igloo Hop" : "Tomato Drop";
        item->nameText = name;
        item->isEnabled = enabled;
        (enabled ? shown : hidden) = item;
    }
    Frames(1);
    EXPECT_TRUE(shown->Object()->ActiveSelf());
    EXPECT_FALSE(hidden->Object()->ActiveSelf());
    EXPECT_EQ(shown->nameText->text, "Igloo Hop");
    // The hidden tile is switched off, not destroyed, so it still counts as a child.
    EXPECT_EQ(grid->ChildCount(), 2u);
}

TEST(HttpTimeout, TheSettingIsSecondsAndAnythingElseMeansTen) {
    // The whole text must be a number above 0 and at most 600. So 600 is taken and 601 is not, and
    // 2s gives 10, not the 2 it starts with.
    const std::pair<const char*, double> cases[] = {
        {"1", 1},   {"0.25", 0.25}, {"600", 600}, {"", 10},    {"abc", 10},
        {"2s", 10}, {"-1", 10},     {"0", 10},    {"601", 10}, {"nan", 10},
    };
    for (const auto& [text, seconds] : cases) {
        GameSettings::Set("httpTimeout", text);
        EXPECT_EQ(Http::TimeoutSetting(), seconds) << text;
    }
    // Settings are static, so the value set last would reach later tests.
    GameSettings::Set("httpTimeout", "10");
}

// A server that holds its answer: every frame still ends at once, and the request ends in an error
// when its time limit is over.
TEST_F(PromoTest, ASilentServerStallsNoFrame) {
    httplib::Server server;
    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    // Holds the answer until the test releases it; the predicate guards against waking early and
    // against a release that comes before the wait.
    server.Get("/list.json", [&](const httplib::Request&, httplib::Response&) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return stopping; });
    });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });

    std::optional<HttpResponse> got;
    Http::Get({"http://127.0.0.1:" + std::to_string(port) + "/list.json", 1, 1 << 20, ""},
              [&](const HttpResponse& r) { got = r; });
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    double slowestFrame = 0;
    while (!got && Clock::now() - start < std::chrono::seconds(3)) {
        auto before = Clock::now();
        Frames(1);
        // Only the frame is timed; the 5 ms sleep falls outside.
        slowestFrame = std::max(slowestFrame, std::chrono::duration<double>(Clock::now() - before).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    double waited = std::chrono::duration<double>(Clock::now() - start).count();
    {
        // Set under the lock, so the handler cannot check the flag, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    released.notify_all();
    server.stop();
    // The handler must be released before the join, or the join would wait on it without end. The
    // checks follow the join because a failed ASSERT returns at once, and destroying a thread that
    // was not joined ends the program.
    thread.join();

    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->Ok());
    // Shows that the time limit ended the request, not a connection refused at once; 0.9 leaves
    // room for timer tolerance.
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(slowestFrame, 0.05) << "a frame waited on the network";
}

}  // namespace
