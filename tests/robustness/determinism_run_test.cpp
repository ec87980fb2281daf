// Whole runs are a function of their seed, clock and script: a match the autopilot plays to its end
// and a tour of all 100 levels, each played a little with the same input, end on the same hash of
// every registered field when run twice, and on another hash under another seed.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_process.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int TOTAL_LEVELS = 100;
constexpr int SCENE_PUZZLE = 3;
constexpr int SHORT_TOUR = 20;
// The longest a match may take here: ten minutes of game time. One ends well before.
constexpr double MATCH_CAP_SECONDS = 600;

struct Trace {
    std::string finalHash;
    std::vector<std::string> steps;  // hashes along the way, to say where two runs part
};

class DeterminismRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("determinism-run-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    std::unique_ptr<GameProcess> Start(int seed, const std::vector<std::string>& extra) {
        fs::path data = dir / ("data-" + std::to_string(runs++));
        std::vector<std::string> args = {"--seed",     std::to_string(seed), "--clock",
                                         "1700000000", "--data-dir",         data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<GameProcess>(TRICKSTERS_BINARY, args, (dir / "game.log").string());
    }
    static std::string Hash(GameProcess& game) {
        return game.Do({{"cmd", "hash"}}).value("hash", std::string());
    }
    static void Finish(GameProcess& game) {
        Json errors = game.Do({{"cmd", "errors"}});
        for (auto& e : errors["errors"]) EXPECT_NE(e.value("level", ""), "error") << e.dump();
        game.Do({{"cmd", "quit"}});
        EXPECT_EQ(game.Wait(), 0);
    }

    // From the home screen to the end of one match, the autopilot playing; the hash on its end screen.
    Trace Match(int seed) {
        auto game = Start(seed, {"--autoplay", "--autoplay-replay", "off"});
        Trace run;
        game->Do({{"cmd", "prefs"}, {"key", "numPlayers"}, {"set", 5}});
        Json started = game->Do({{"cmd", "until"},
                                 {"target", "AGameController"},
                                 {"field", "initialized"},
                                 {"value", true},
                                 {"timeout", 15}});
        EXPECT_TRUE(started.value("ok", false)) << started.dump();
        run.steps.push_back(Hash(*game));
        Json ended = game->Do({{"cmd", "until"},
                               {"target", "AGameController"},
                               {"field", "gameCompleted"},
                               {"value", true},
                               {"timeout", MATCH_CAP_SECONDS}});
        EXPECT_TRUE(ended.value("ok", false)) << ended.dump();
        matchFrames = ended.value("frames", 0L);
        game->Do({{"cmd", "seconds"}, {"s", 1}});  // onto the end screen
        run.finalHash = Hash(*game);
        Finish(*game);
        return run;
    }

    // Every level loaded in turn and given the same few presses, keys and waits.
    Trace LevelTour(int seed, int lastLevel = TOTAL_LEVELS) {
        auto game = Start(seed, {"--scene", std::to_string(SCENE_PUZZLE)});
        game->Do({{"cmd", "ads"}, {"interstitial", "none"}, {"video", "none"}});
        Trace run;
        const Json notChanging = {{"cmd", "until"},
                                  {"target", {{"static", "SceneFlow"}}},
                                  {"field", "changing"},
                                  {"value", false},
                                  {"timeout", 5}};
        for (int level = 1; level <= lastLevel; ++level) {
            game->Do({{"cmd", "prefs"}, {"key", "current_level"}, {"type", "int"}, {"set", level}});
            game->Do({{"cmd", "prefs"}, {"key", "unlocked_level"}, {"type", "int"}, {"set", level}});
            game->Do(notChanging);
            game->Do({{"cmd", "invoke"},
                      {"target", {{"static", "SceneFlow"}}},
                      {"method", "Load"},
                      {"args", {SCENE_PUZZLE}}});
            game->Do({{"cmd", "frames"}, {"n", 1}});
            game->Do(notChanging);
            Json shown = game->Do({{"cmd", "get"}, {"target", "GameController"}, {"field", "level"}});
            EXPECT_EQ(shown.value("value", Json()), level) << shown.dump();
            game->Do({{"cmd", "tap"}, {"x", 540}, {"y", 900}});
            game->Do({{"cmd", "drag"}, {"from", {300, 1000}}, {"to", {800, 700}}, {"s", 0.2}});
            game->Do({{"cmd", "key"}, {"key", "Right"}, {"action", "tap"}});
            game->Do({{"cmd", "frames"}, {"n", 20}});
            run.steps.push_back(Hash(*game));
        }
        // The last scene alone need not show the seed (level 100 deals nothing): the tour's hash is
        // the hash of every level's.
        for (const std::string& h : run.steps) run.finalHash += h;
        Finish(*game);
        return run;
    }

    // Where two runs first part, for the failure message.
    static std::string FirstDifference(const Trace& a, const Trace& b) {
        for (size_t i = 0; i < std::min(a.steps.size(), b.steps.size()); ++i)
            if (a.steps[i] != b.steps[i]) return "they part at step " + std::to_string(i + 1);
        return "the steps agree";
    }

    fs::path dir;
    int runs = 0;
    long matchFrames = 0;
};

TEST_F(DeterminismRunTest, AnAutopilotMatchEndsOnTheSameHashForTheSameSeed) {
    Trace first = Match(11);
    ASSERT_FALSE(first.finalHash.empty());
    std::cout << "[ match ] ended after " << matchFrames << " frames\n";
    Trace second = Match(11);
    EXPECT_EQ(second.finalHash, first.finalHash) << FirstDifference(first, second);
    EXPECT_NE(Match(12).finalHash, first.finalHash) << "another seed, another match";
}

TEST_F(DeterminismRunTest, ATourOfEveryLevelEndsOnTheSameHashForTheSameSeed) {
    Trace first = LevelTour(3);
    ASSERT_EQ(first.steps.size(), static_cast<size_t>(TOTAL_LEVELS));
    Trace second = LevelTour(3);
    EXPECT_EQ(second.finalHash, first.finalHash) << FirstDifference(first, second);
    EXPECT_EQ(second.steps, first.steps);
    // Another seed deals the first levels otherwise (five levels of the hundred show it); a short
    // tour is enough to see that.
    Trace other = LevelTour(4, SHORT_TOUR);
    std::vector<std::string> firstSteps(first.steps.begin(), first.steps.begin() + SHORT_TOUR);
    EXPECT_NE(other.steps, firstSteps) << "another seed, other deals and shuffles";
}

}  // namespace
