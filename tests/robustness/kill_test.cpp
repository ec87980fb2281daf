// The game killed with SIGKILL at seeded random moments of play (mid-level, in a dialog, while a
// tip or a skip is paid, mid-match) loses nothing it had shown as saved: started again on the same
// data directory, the store opens cleanly and holds the progress and keys read back before the kill.
//
// A reference run plays the steps to the end and reads the store and the key label after each; a
// kill during step k must leave the state after step k-1 or after step k, never anything else.
// TRICKSTERS_KILL_TRIALS (default 8) sets how many kills a run makes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "game_process.h"
#include "robustness_dice.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

Json Tap(int x, int y) {
    return {{"cmd", "tap"}, {"x", x}, {"y", y}};
}
Json Seconds(double s) {
    return {{"cmd", "seconds"}, {"s", s}};
}
Json Invoke(const std::string& type, const std::string& method) {
    return {{"cmd", "invoke"}, {"target", type}, {"method", method}};
}

// The puzzle screen (1080 x 1920): its buttons, and the whale that solves level 1 with seed 1.
const std::vector<Json> PUZZLE_STEPS = {
    Seconds(1.5),                                 // level 1 on screen
    Tap(690, 1804),                               // the tip: one key
    Seconds(0.4),                                 // the tip dialog open
    Tap(950, 500),                                // closed
    Tap(740, 710),                                // the right answer
    Seconds(1.6),                                 // the win dialog
    Invoke("WinDialog", "OnNextClick"),           // level 2 stored and unlocked
    Seconds(1.5),                                 // level 2 on screen
    Tap(984, 1804),                               // the skip dialog, pay form
    Seconds(0.4),                                 //
    Tap(540, 1280),                               // the skip paid: two keys, level 3
    Seconds(1.5),                                 // level 3 on screen
    Invoke("GameController", "OnRewardedVideo"),  // a watched video: one key
    Seconds(1.0),
};

const std::vector<std::string> PROGRESS_KEYS = {"num_keys", "current_level", "unlocked_level"};

struct Snapshot {
    std::map<std::string, int> stored;
    std::string keyLabel;  // the balance the player sees
    bool operator==(const Snapshot& o) const { return stored == o.stored; }
};

std::string Describe(const Snapshot& s) {
    std::string text;
    for (auto& [k, v] : s.stored) text += k + "=" + std::to_string(v) + " ";
    return text + "label=" + s.keyLabel;
}

class KillDuringPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("kill-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    std::unique_ptr<GameProcess> Start(const std::string& data, int scene) {
        auto game = std::make_unique<GameProcess>(
            TRICKSTERS_BINARY,
            std::vector<std::string>{"--seed", "1", "--clock", "1700000000", "--data-dir", data, "--scene",
                                     std::to_string(scene)},
            (dir / "game.log").string());
        // No advertisement comes between the steps: the same frames in every run.
        game->Do({{"cmd", "ads"}, {"interstitial", "none"}, {"video", "none"}});
        return game;
    }
    static Snapshot Read(GameProcess& game) {
        Snapshot s;
        for (auto& key : PROGRESS_KEYS) {
            Json a = game.Do({{"cmd", "prefs"}, {"key", key}, {"type", "int"}});
            s.stored[key] = a.is_object() && a["value"].is_number_integer() ? a["value"].get<int>() : -999;
        }
        Json found = game.Do({{"cmd", "find"}, {"path", "/Canvas/Column/TopBar/Keys/Balance"}});
        if (found.is_object() && !found["objects"].empty())
            s.keyLabel = found["objects"][0].value("text", std::string());
        return s;
    }
    // The store as a restarted game finds it: opened without a fault and nothing moved aside.
    void ExpectCleanStore(GameProcess& game, const fs::path& data, const std::string& where) {
        Json errors = game.Do({{"cmd", "errors"}});
        ASSERT_TRUE(errors.is_object()) << where;
        EXPECT_TRUE(errors["errors"].empty()) << where << ": " << errors.dump();
        for (auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
                << where << ": " << entry.path();
    }

    // Plays every step to the end, reading the state after each; how long each step took.
    std::vector<Snapshot> ReferenceRun(std::vector<double>& stepSeconds) {
        fs::path data = dir / "reference";
        auto game = Start(data.string(), 3);
        std::vector<Snapshot> states = {Read(*game)};
        for (const Json& step : PUZZLE_STEPS) {
            auto begin = std::chrono::steady_clock::now();
            Json a = game->Do(step);
            stepSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
            EXPECT_TRUE(a.value("ok", false)) << step.dump() << " -> " << a.dump();
            states.push_back(Read(*game));
        }
        game->Do({{"cmd", "quit"}});
        game->Wait();
        return states;
    }

    fs::path dir;
};

TEST_F(KillDuringPlayTest, EverySavedKeyAndLevelSurvivesAKillAtAnyMoment) {
    std::vector<double> stepSeconds;
    std::vector<Snapshot> states = ReferenceRun(stepSeconds);
    ASSERT_EQ(states.size(), PUZZLE_STEPS.size() + 1);
    // The steps do what the game promises: three keys to start, a tip costs one, a skip of the
    // furthest level two, a video earns one; Next and the skip move on and unlock.
    EXPECT_EQ(states.front().stored,
              (std::map<std::string, int>{{"current_level", 1}, {"num_keys", 3}, {"unlocked_level", 1}}));
    EXPECT_EQ(states[2].stored.at("num_keys"), 2);
    EXPECT_EQ(states[8].stored,
              (std::map<std::string, int>{{"current_level", 2}, {"num_keys", 2}, {"unlocked_level", 2}}));
    EXPECT_EQ(states.back().stored,
              (std::map<std::string, int>{{"current_level", 3}, {"num_keys", 1}, {"unlocked_level", 3}}));
    // What the screen shows is what is stored, once the level is on screen.
    for (size_t i : {1u, 8u, 12u, 14u})
        EXPECT_EQ(states[i].keyLabel, std::to_string(states[i].stored.at("num_keys"))) << "after step " << i;

    Dice dice(EnvNumber("TRICKSTERS_KILL_SEED", 7));
    const int trials = EnvNumber("TRICKSTERS_KILL_TRIALS", 8);
    for (int trial = 0; trial < trials && !HasFailure(); ++trial) {
        fs::path data = dir / ("trial-" + std::to_string(trial));
        size_t step = 1 + dice.Below(static_cast<long>(PUZZLE_STEPS.size()) - 1);
        // A moment inside the step, as long as it took the reference run, and a little past it.
        auto delay = std::chrono::microseconds(dice.Below(static_cast<long>(stepSeconds[step] * 1.2e6) + 1));
        std::string where = "trial " + std::to_string(trial) + ", killed " + std::to_string(delay.count()) +
                            " us into step " + std::to_string(step) + " " + PUZZLE_STEPS[step].dump();
        {
            auto game = Start(data.string(), 3);
            for (size_t i = 0; i < step; ++i) game->Do(PUZZLE_STEPS[i]);
            Snapshot before = Read(*game);
            ASSERT_EQ(before, states[step]) << where << ": the run went another way: " << Describe(before);
            game->Send(PUZZLE_STEPS[step]);
            std::this_thread::sleep_for(delay);
            game->Kill(SIGKILL);
            int status = game->Wait();
            ASSERT_TRUE(WIFSIGNALED(status)) << where << ": " << DescribeExit(status);
        }
        auto again = Start(data.string(), 3);
        Snapshot after = Read(*again);
        EXPECT_TRUE(after == states[step] || after == states[step + 1])
            << where << ": found " << Describe(after) << ", expected " << Describe(states[step]) << " or "
            << Describe(states[step + 1]);
        ASSERT_NO_FATAL_FAILURE(ExpectCleanStore(*again, data, where));
        // The restarted screen shows the stored balance.
        again->Do(Seconds(1.5));
        EXPECT_EQ(Read(*again).keyLabel, std::to_string(after.stored["num_keys"])) << where;
        again->Do({{"cmd", "quit"}});
        EXPECT_EQ(again->Wait(), 0) << where;
    }
}

// Killed mid-match, the match leaves the puzzle progress and keys the player had as they were.
TEST_F(KillDuringPlayTest, AKillMidMatchLeavesTheStoreAsItWas) {
    fs::path data = dir / "match";
    Snapshot saved;
    {
        auto game = Start(data.string(), 3);
        game->Do(PUZZLE_STEPS[0]);
        game->Do(PUZZLE_STEPS[1]);  // a tip paid: the store differs from a fresh one
        saved = Read(*game);
        ASSERT_EQ(saved.stored.at("num_keys"), 2);
        game->Do({{"cmd", "quit"}});
        game->Wait();
    }
    Dice dice(EnvNumber("TRICKSTERS_KILL_SEED", 7) + 1);
    const int trials = std::max(2, EnvNumber("TRICKSTERS_KILL_TRIALS", 8) / 4);
    for (int trial = 0; trial < trials && !HasFailure(); ++trial) {
        long frames = 60 + dice.Below(240);
        auto delay = std::chrono::microseconds(dice.Below(300000));
        std::string where = "trial " + std::to_string(trial) + ": " + std::to_string(frames) +
                            " frames, then " + std::to_string(delay.count()) + " us of walking";
        {
            auto game = Start(data.string(), 2);
            game->Do({{"cmd", "frames"}, {"n", frames}});
            game->Do({{"cmd", "key"}, {"key", "Right"}, {"action", "down"}});
            game->Send({{"cmd", "seconds"}, {"s", 5}});
            std::this_thread::sleep_for(delay);
            game->Kill(SIGKILL);
            ASSERT_TRUE(WIFSIGNALED(game->Wait())) << where;
        }
        auto again = Start(data.string(), 3);
        EXPECT_EQ(Read(*again), saved) << where;
        ASSERT_NO_FATAL_FAILURE(ExpectCleanStore(*again, data, where));
        again->Do({{"cmd", "quit"}});
        again->Wait();
    }
}

}  // namespace
