// An input storm: every scene of the game and every puzzle level, each fed a seeded random stream of
// what a player's hands can do (taps, drags, held presses, two-finger pinches, keys tapped and held,
// the wheel, typed text, waits, the app going to the background). Nothing of it may crash the game,
// set off a sanitizer, leak, log an error, or leave the stored progress and key balance invalid.
//
// The game runs as its own binary (under the sanitizers in the sanitizer build), steered by the
// driver. TRICKSTERS_STORM_FRAMES (frames per scene, default 100) and TRICKSTERS_STORM_SEEDS (how many
// seeds, default 1; TRICKSTERS_STORM_FIRST_SEED the first) make the long form that docs/robustness.md
// records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <set>

#include "game_process.h"
#include "robustness_dice.h"

namespace {

using Json = nlohmann::json;

constexpr int TOTAL_LEVELS = 100;
constexpr int COMING_SOON_LEVEL = TOTAL_LEVELS + 1;  // after Next on the last level
constexpr int SCENE_PUZZLE = 3;
constexpr int SCENES = 5;  // home, lobby, match, puzzle, demo (content/scenes.json)

const std::vector<std::string> KEYS = {"Left", "Right", "Up", "Down",  "W",      "A",         "S",
                                       "D",    "E",     "R",  "Space", "Return", "Backspace", "0",
                                       "1",    "5",     "9",  "Q",     "Z",      "M",         "P"};
const std::vector<std::string> TEXTS = {
    "4", "paris", "", "12345678901234567890", "日本語", "ÄÖü ß", "-1", "0x7fffffff", " ", "3.5e38"};

// One scene visit's result: frames it ran and whether the player's input quit the game.
struct Visit {
    long frames = 0;
    bool quit = false;
};

// A stream of random input, sent as driver commands until `budget` frames have run.
class Storm {
public:
    Storm(GameProcess& game, Dice& dice, bool portrait)
        : game(game), dice(dice), width(portrait ? 1080 : 1920), height(portrait ? 1920 : 1080) {}

    // False when the game stopped answering (a crash); `visit` says how far it got.
    bool Run(long budget, Visit& visit, const std::function<bool()>& checkBetween) {
        for (int step = 0; visit.frames < budget; ++step) {
            if (!OneAction(visit)) return false;
            if (visit.quit) return true;
            if (step % 8 == 7 && !checkBetween()) return true;
        }
        return true;
    }

private:
    Json Point() { return {{"x", dice.Between(-40, width + 40)}, {"y", dice.Between(-40, height + 40)}}; }
    Json Pointer(const std::string& action, const Json& at, int finger) {
        Json c = {{"cmd", "pointer"}, {"action", action}, {"x", at["x"]}, {"y", at["y"]}};
        if (finger >= 0) c["finger"] = finger;
        return c;
    }
    // The mouse (-1) or one of a few fingers.
    int AnyPointer() { return dice.Between(-1, 3); }

    std::vector<Json> Commands() {
        int kind = dice.Below(100);
        if (kind < 16) {
            Json c = Point();
            c["cmd"] = "tap";
            if (int f = AnyPointer(); f >= 0) c["finger"] = f;
            if (dice.Below(4) == 0) c["s"] = dice.Between(1, 60) / 60.0;
            return {c};
        }
        if (kind < 26) {
            Json from = Point(), to = Point();
            Json c = {{"cmd", "drag"},
                      {"from", {from["x"], from["y"]}},
                      {"to", {to["x"], to["y"]}},
                      {"s", dice.Between(2, 30) / 60.0}};
            if (int f = AnyPointer(); f >= 0) c["finger"] = f;
            return {c};
        }
        if (kind < 32) {  // a press held still, wiggled, then let go elsewhere
            int f = AnyPointer();
            return {Pointer("down", Point(), f), Frames(dice.Between(1, 40)), Pointer("move", Point(), f),
                    Frames(dice.Between(0, 5)),  Pointer("up", Point(), f),   Frames(1)};
        }
        if (kind < 38) return Pinch();
        if (kind < 56) return Aimed();
        // The back key is rare: on most screens it quits, which ends the storm's process.
        if (kind < 70) {
            std::string key = dice.Below(40) == 0 ? "Escape" : dice.Pick(KEYS);
            return {{{"cmd", "key"}, {"key", key}, {"action", "tap"}}};
        }
        if (kind < 78) {
            std::string key = dice.Pick(KEYS);
            return {{{"cmd", "key"}, {"key", key}, {"action", "down"}},
                    Frames(dice.Between(1, 50)),
                    {{"cmd", "key"}, {"key", key}, {"action", "up"}},
                    Frames(1)};
        }
        if (kind < 84) return {{{"cmd", "wheel"}, {"delta", dice.Between(-12, 12) / 2.0}}, Frames(1)};
        if (kind < 89) return {{{"cmd", "text"}, {"value", dice.Pick(TEXTS)}}, Frames(1)};
        if (kind < 98) return {Frames(dice.Between(1, 30))};
        return {{{"cmd", "pause"}}, Frames(dice.Between(1, 10)), {{"cmd", "resume"}}, Frames(1)};
    }
    // A tap or a drag that starts on something the screen offers (a shown button or collider), as a
    // player aims: random points alone seldom reach a dialog's buttons.
    std::vector<Json> Aimed() {
        Json found = game.Do({{"cmd", "find"}, {"component", dice.Below(2) ? "Button" : "Collider"}});
        std::vector<Json> spots;
        if (found.is_object())
            for (const Json& o : found["objects"]) {
                if (!o.value("shown", false)) continue;
                if (o.contains("rect"))
                    spots.push_back({{"x", o["rect"][0].get<double>() + o["rect"][2].get<double>() / 2},
                                     {"y", o["rect"][1].get<double>() + o["rect"][3].get<double>() / 2}});
                else if (o.contains("screen"))
                    spots.push_back({{"x", o["screen"][0]}, {"y", o["screen"][1]}});
            }
        if (spots.empty()) return {Frames(1)};
        Json at = dice.Pick(spots);
        if (dice.Below(3) == 0) {
            Json to = Point();
            return {{{"cmd", "drag"},
                     {"from", {at["x"], at["y"]}},
                     {"to", {to["x"], to["y"]}},
                     {"s", dice.Between(2, 30) / 60.0}}};
        }
        return {{{"cmd", "tap"}, {"x", at["x"]}, {"y", at["y"]}}};
    }
    // Two fingers down, apart or together over a few frames, and up.
    std::vector<Json> Pinch() {
        Json a = Point(), b = Point();
        std::vector<Json> list = {Pointer("down", a, 0), Pointer("down", b, 1), Frames(1)};
        int steps = dice.Between(2, 12), spread = dice.Between(-30, 30);
        for (int i = 0; i < steps; ++i) {
            a["x"] = a["x"].get<int>() - spread;
            b["x"] = b["x"].get<int>() + spread;
            list.push_back(Pointer("move", a, 0));
            list.push_back(Pointer("move", b, 1));
            list.push_back(Frames(1));
        }
        list.push_back(Pointer("up", a, 0));
        list.push_back(Pointer("up", b, 1));
        list.push_back(Frames(1));
        return list;
    }
    static Json Frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }

    bool OneAction(Visit& visit) {
        for (const Json& c : Commands()) {
            recent.push_back(c.dump());
            if (recent.size() > RECENT) recent.pop_front();
            Json answer = game.Do(c);
            if (answer.is_null()) return false;
            EXPECT_TRUE(answer.value("ok", false)) << c.dump() << " -> " << answer.dump();
            visit.frames += answer.value("frames", 0L);
            if (game.Quit()) {
                visit.quit = true;
                return true;
            }
        }
        return true;
    }

public:
    // The last commands sent, to replay a fault by hand.
    static constexpr size_t RECENT = 30;
    std::deque<std::string> recent;

private:
    GameProcess& game;
    Dice& dice;
    int width, height;
};

// A part of the storm that runs in one process: a scene, or a run of puzzle levels.
struct Shard {
    std::string name;
    int scene;
    int firstLevel = 0;  // 0: every scene in turn, as it opens
    int lastLevel = 0;
};

void PrintTo(const Shard& shard, std::ostream* out) {
    *out << shard.name;
}

std::string ShardName(const ::testing::TestParamInfo<Shard>& info) {
    return info.param.name;
}

class InputStormTest : public ::testing::TestWithParam<Shard> {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("storm-" + std::to_string(getpid()) + "-" + GetParam().name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        game.reset();
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    void Start(uint64_t runSeed) {
        EndGame();
        seed = runSeed;
        game = std::make_unique<GameProcess>(
            TRICKSTERS_BINARY,
            std::vector<std::string>{"--seed", std::to_string(seed), "--clock", "1700000000", "--data-dir",
                                     (dir / "data").string(), "--scene", std::to_string(GetParam().scene)},
            LogFile());
        errorsSeen = 0;
        Json scene = game->Do({{"cmd", "scene"}});
        ASSERT_TRUE(scene.is_object()) << "the game did not start:\n" << game->Log();
    }
    std::string LogFile() const { return (dir / "game.log").string(); }

    // Ends the game and checks how it went: a normal end, nothing reported by the sanitizers.
    void EndGame() {
        if (!game) return;
        if (!game->Quit()) game->Do({{"cmd", "quit"}});
        int status = game->Wait();
        std::string log = game->Log();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DescribeExit(status) << "\n" << log;
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
            EXPECT_EQ(log.find(report), std::string::npos) << report << " in the game's log:\n" << log;
        game.reset();
        std::filesystem::remove(LogFile());
    }

    int StoredInt(const std::string& key) {
        Json a = game->Do({{"cmd", "prefs"}, {"key", key}, {"type", "int"}});
        return a.is_object() && a["value"].is_number_integer() ? a["value"].get<int>() : -999;
    }
    // The stored progress is always valid, and the unlocked level only grows.
    bool ProgressIsValid(const std::string& where) {
        if (!game || game->Quit()) return true;
        int keys = StoredInt("num_keys"), current = StoredInt("current_level"),
            unlocked = StoredInt("unlocked_level");
        EXPECT_GE(keys, 0) << where;
        EXPECT_TRUE(current >= 1 && current <= COMING_SOON_LEVEL) << where << ": current level " << current;
        EXPECT_TRUE(unlocked >= 1 && unlocked <= COMING_SOON_LEVEL) << where << ": unlocked " << unlocked;
        EXPECT_GE(unlocked, unlockedFloor) << where << ": the unlocked level went down";
        unlockedFloor = std::max(unlockedFloor, unlocked);
        return !HasFailure();
    }
    // Every error the game logged since the last look is a fault: input must never cause one.
    void NoNewErrors(const std::string& where) {
        if (!game || game->Quit()) return;
        Json a = game->Do({{"cmd", "errors"}});
        ASSERT_TRUE(a.is_object()) << where << ": the game stopped answering\n" << game->Log();
        const Json& list = a["errors"];
        for (size_t i = errorsSeen; i < list.size(); ++i) {
            EXPECT_NE(list[i].value("level", ""), "error") << where << ": " << list[i].dump();
            warnings.insert(list[i].value("message", ""));
        }
        errorsSeen = list.size();
    }
    // Loads a scene through the game's own flow (the fader), as its buttons do.
    void LoadScene(int index) {
        Json notChanging = {{"cmd", "until"},
                            {"target", {{"static", "SceneFlow"}}},
                            {"field", "changing"},
                            {"value", false},
                            {"timeout", 5}};
        game->Do(notChanging);
        game->Do({{"cmd", "invoke"},
                  {"target", {{"static", "SceneFlow"}}},
                  {"method", "Load"},
                  {"args", {index}}});
        game->Do({{"cmd", "frames"}, {"n", 1}});
        game->Do(notChanging);
    }
    bool Portrait() {
        Json a = game->Do({{"cmd", "scene"}});
        return a.is_object() && a.value("index", 0) == SCENE_PUZZLE;
    }

    // One visit: a storm of `frames` frames, then a rendered frame and the checks. Input that quits
    // the game (the back key on some screens) ends that process; the storm goes on in a new one.
    void StormHere(Dice& dice, long frames, const std::string& where) {
        long ran = 0;
        while (ran < frames && !HasFailure()) {
            if (!game) {
                ASSERT_NO_FATAL_FAILURE(Start(seed));
            }
            Storm storm(*game, dice, Portrait());
            Visit visit;
            bool alive = storm.Run(frames - ran, visit, [&] { return ProgressIsValid(where); });
            if (!alive) {
                std::string last;
                for (const std::string& c : storm.recent) last += c + "\n";
                int status = game->Wait();
                FAIL() << where << ": the game stopped answering after " << ran + visit.frames << " frames ("
                       << DescribeExit(status) << "); the last commands:\n"
                       << last << game->Log();
            }
            ran += visit.frames;
            if (!visit.quit) {
                Json shot = game->Do({{"cmd", "screenshot"}, {"file", (dir / "shot.png").string()}});
                EXPECT_TRUE(shot.value("ok", false)) << where << ": " << shot.dump();
            }
            NoNewErrors(where);
            ProgressIsValid(where);
            if (visit.quit) {
                ++quits;
                EndGame();
            }
        }
        totalFrames += ran;
        ++visits;
    }

    std::filesystem::path dir;
    std::unique_ptr<GameProcess> game;
    uint64_t seed = 1;
    size_t errorsSeen = 0;
    int unlockedFloor = 1;
    long totalFrames = 0;
    int visits = 0, quits = 0;
    std::set<std::string> warnings;  // reported at the end, for a reader to judge
};

TEST_P(InputStormTest, RandomInputNeitherCrashesNorLogsErrorsNorDamagesProgress) {
    const Shard& shard = GetParam();
    const long frames = EnvNumber("TRICKSTERS_STORM_FRAMES", 100);
    const int seeds = EnvNumber("TRICKSTERS_STORM_SEEDS", 1);
    const int firstSeed = EnvNumber("TRICKSTERS_STORM_FIRST_SEED", 1);
    for (int runSeed = firstSeed; runSeed < firstSeed + seeds && !HasFatalFailure(); ++runSeed) {
        std::filesystem::remove_all(dir / "data");
        unlockedFloor = 1;
        Dice dice(static_cast<uint64_t>(runSeed) * 1000 + shard.scene * 100 + shard.firstLevel);
        std::string seedName = shard.name + " seed " + std::to_string(runSeed);
        if (shard.firstLevel == 0) {
            ASSERT_NO_FATAL_FAILURE(Start(runSeed));
            for (int scene = 0; scene < SCENES && !HasFatalFailure(); ++scene) {
                if (!game) {
                    ASSERT_NO_FATAL_FAILURE(Start(runSeed));
                }
                LoadScene(scene);
                ASSERT_NO_FATAL_FAILURE(
                    StormHere(dice, frames, seedName + " scene " + std::to_string(scene)));
            }
        }
        for (int level = shard.firstLevel; level && level <= shard.lastLevel && !HasFatalFailure(); ++level) {
            if (!game) {
                ASSERT_NO_FATAL_FAILURE(Start(runSeed));
            }
            // The level as the selector would open it: stored as current, and unlocked.
            game->Do({{"cmd", "prefs"}, {"key", "current_level"}, {"type", "int"}, {"set", level}});
            int unlocked = std::max(StoredInt("unlocked_level"), level);
            game->Do({{"cmd", "prefs"}, {"key", "unlocked_level"}, {"type", "int"}, {"set", unlocked}});
            unlockedFloor = unlocked;  // the test's own write
            LoadScene(SCENE_PUZZLE);
            Json shown = game->Do({{"cmd", "get"}, {"target", "GameController"}, {"field", "level"}});
            ASSERT_EQ(shown.value("value", Json()), level) << seedName << " " << shown.dump();
            ASSERT_NO_FATAL_FAILURE(StormHere(dice, frames, seedName + " level " + std::to_string(level)));
        }
        EndGame();
    }
    std::cout << "[ storm ] " << shard.name << ": " << visits << " visits, " << totalFrames << " frames, "
              << quits << " ended by the player's input, " << warnings.size() << " different warnings\n";
    for (const std::string& w : warnings) std::cout << "[ storm ]   warning: " << w << "\n";
}

INSTANTIATE_TEST_SUITE_P(Scenes, InputStormTest,
                         ::testing::Values(Shard{"EveryScene", 0}, Shard{"Levels001to034", 3, 1, 34},
                                           Shard{"Levels035to067", 3, 35, 67},
                                           Shard{"Levels068to100", 3, 68, 100}),
                         ShardName);

}  // namespace
