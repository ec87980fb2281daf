// The settings accessors (their ranges included), the time gates and the wall clock, on a real store
// in a fresh directory.
#include "app/Prefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/TimeGate.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"
#include "roster/APrefs.h"

namespace fs = std::filesystem;

namespace {

constexpr double T0 = 1'700'000'000.0;

std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool WarnedAbout(const std::string& part) {
    for (const LogEntry& entry : Log::Problems())
        if (entry.level == LogLevel::Warning && entry.message.find(part) != std::string::npos) return true;
    return false;
}

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = (fs::path(testing::TempDir()) / (std::string("prefs_") + info->test_suite_name() + "_" +
                                               info->name() + "_" + std::to_string(getpid())))
                  .string();
        fs::remove_all(dir);
        Log::Clear();
        Log::SetQuiet(true);
        WallClock::Set(T0);
        ASSERT_TRUE(Store::Open(dir));
    }
    void TearDown() override {
        Store::Close();
        WallClock::UseRealClock();
        Log::SetQuiet(false);
        fs::remove_all(dir);
    }

    std::string dir;
};

// One accessor pair: its key, the type it stores, what a fresh installation reads, and a write of
// another value with what then reads back. Booleans read as "1"/"0".
struct Accessor {
    const char* key;
    StoredType type;
    std::string fresh;
    std::function<std::string()> get;
    std::function<void()> set;
    std::string afterSet;
};

std::string B(bool value) {
    return value ? "1" : "0";
}
std::string I(int value) {
    return std::to_string(value);
}

const std::vector<Accessor>& Accessors() {
    static const std::vector<Accessor> all = {
        {"current_level", StoredType::Int, "1", [] { return I(Prefs::GetLevel()); },
         [] { Prefs::SetLevel(42); }, "42"},
        {"unlocked_level", StoredType::Int, "1", [] { return I(Prefs::GetUnlockedLevel()); },
         [] { Prefs::SetUnlockedLevel(43); }, "43"},
        {"num_keys", StoredType::Int, "3", [] { return I(Prefs::GetNumKeys()); },
         [] { Prefs::SetNumKeys(0); }, "0"},
        {"chose_language", StoredType::Int, "0", [] { return B(Prefs::GetChoseLanguage()); },
         [] { Prefs::SetChoseLanguage(true); }, "1"},
        {"current_lang", StoredType::Int, "10", [] { return I(Prefs::GetCurrentLang()); },
         [] { Prefs::SetCurrentLang(6); }, "6"},
        {"country_code", StoredType::String, "", [] { return Prefs::GetCountryCode(); },
         [] { Prefs::SetCountryCode("VN"); }, "VN"},
        {"music_enabled", StoredType::Int, "1", [] { return B(Prefs::GetMusicEnabled()); },
         [] { Prefs::SetMusicEnabled(false); }, "0"},
        {"sound_enabled", StoredType::Int, "1", [] { return B(Prefs::GetSoundEnabled()); },
         [] { Prefs::SetSoundEnabled(false); }, "0"},
        {"vibration_enabled", StoredType::Int, "1", [] { return B(Prefs::GetVibrationEnabled()); },
         [] { Prefs::SetVibrationEnabled(false); }, "0"},
        {"rate_game", StoredType::Int, "0", [] { return B(Prefs::IsRated()); }, [] { Prefs::SetRated(); },
         "1"},
        {"impostor_mode", StoredType::Int, "1", [] { return B(APrefs::GetImpostorMode()); },
         [] { APrefs::SetImpostorMode(false); }, "0"},
        {"numPlayers", StoredType::Int, "8", [] { return I(APrefs::GetNumPlayers()); },
         [] { APrefs::SetNumPlayers(10); }, "10"},
        {"player_speed", StoredType::Float, "1", [] { return Text(APrefs::GetPlayerSpeed()); },
         [] { APrefs::SetPlayerSpeed(1.25f); }, "1.25"},
        {"kill_cooldown", StoredType::Int, "15", [] { return I(APrefs::GetKillCooldown()); },
         [] { APrefs::SetKillCooldown(30); }, "30"},
        {"color_index", StoredType::Int, "4", [] { return I(APrefs::GetColorIndex()); },
         [] { APrefs::SetColorIndex(0); }, "0"},
        {"hat_index", StoredType::Int, "3", [] { return I(APrefs::GetHatIndex()); },
         [] { APrefs::SetHatIndex(0); }, "0"},
    };
    return all;
}

std::string DefaultText(const PrefKey& entry) {
    switch (entry.type) {
        case StoredType::Int:
            return I(entry.intDefault);
        case StoredType::Float:
            return Text(entry.floatDefault);
        case StoredType::String:
            return entry.stringDefault;
    }
    return "?";
}

// A fresh installation reads the documented defaults, and the key table (which the driver answers
// absent keys from) agrees with every accessor.
TEST_F(PrefsTest, AFreshInstallationReadsTheDefaults) {
    for (const Accessor& a : Accessors()) {
        SCOPED_TRACE(a.key);
        EXPECT_EQ(a.get(), a.fresh);
        const PrefKey* entry = Prefs::FindKey(a.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, a.type);
        EXPECT_EQ(DefaultText(*entry), a.fresh);
        EXPECT_FALSE(Store::HasKey(a.key));  // reading never writes
    }
    for (const char* action : {"show_ads", "rewarded_video", "ask_rate"})
        EXPECT_TRUE(TimeGate::Available(action, 10800));
    for (const char* other : {"show_ads_time", "NumPlayers", "numplayers", ""})
        EXPECT_EQ(Prefs::FindKey(other), nullptr);
}

// Each setter stores under its own key with its own type, and the value outlives the run.
TEST_F(PrefsTest, EverySetterStoresItsKeyWithItsType) {
    for (const Accessor& a : Accessors()) a.set();
    Store::Close();
    ASSERT_TRUE(Store::Open(dir));
    for (const Accessor& a : Accessors()) {
        SCOPED_TRACE(a.key);
        EXPECT_EQ(Store::TypeOf(a.key), a.type);
        EXPECT_EQ(a.get(), a.afterSet);
    }
}

TEST_F(PrefsTest, BooleansAreTrueOnlyWhenExactlyOne) {
    const std::pair<int, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {256 + 1, false}};
    const std::pair<const char*, std::function<bool()>> flags[] = {
        {"chose_language", Prefs::GetChoseLanguage},
        {"music_enabled", Prefs::GetMusicEnabled},
        {"impostor_mode", APrefs::GetImpostorMode},
        {"rate_game", Prefs::IsRated}};
    for (const auto& [key, read] : flags) {
        for (auto [value, expected] : stored) {
            Store::SetInt(key, value);
            EXPECT_EQ(read(), expected) << key << " stored as " << value;
        }
    }
}

TEST_F(PrefsTest, ChoosingTheLanguageAlwaysStoresOne) {
    Prefs::SetChoseLanguage(false);
    EXPECT_EQ(Store::GetInt("chose_language", -1), 1);
    EXPECT_TRUE(Prefs::GetChoseLanguage());
}

// Nothing is cached: a change made below the accessors shows at the next read.
TEST_F(PrefsTest, ReadsGoToTheStoreEveryTime) {
    EXPECT_EQ(Prefs::GetNumKeys(), 3);
    Store::SetInt("num_keys", 11);
    EXPECT_EQ(Prefs::GetNumKeys(), 11);
    Store::DeleteKey("num_keys");
    EXPECT_EQ(Prefs::GetNumKeys(), 3);
}

TEST_F(PrefsTest, AValueOfAnotherTypeReadsAsTheAccessorsDefault) {
    Store::SetString("num_keys", "5");
    Store::SetInt("player_speed", 2);
    Store::SetFloat("country_code", 1.0f);
    Store::SetString("music_enabled", "1");
    EXPECT_EQ(Prefs::GetNumKeys(), 3);
    EXPECT_EQ(APrefs::GetPlayerSpeed(), 1.0f);
    EXPECT_EQ(Prefs::GetCountryCode(), "");
    EXPECT_TRUE(Prefs::GetMusicEnabled());
}

// The key balance must survive the game being killed right after a change: no close, no exit
// handlers. Other settings written the same way are committed too.
TEST_F(PrefsTest, WritesSurviveAKillRightAfterTheChange) {
    Store::Close();  // a connection must not cross the fork
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!Store::Open(dir)) _exit(1);
        APrefs::SetHatIndex(5);
        Prefs::SetNumKeys(7);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_EQ(Prefs::GetNumKeys(), 7);
    EXPECT_EQ(APrefs::GetHatIndex(), 5);
}

// ---- integers out of range ----

bool ErredAbout(const std::string& part) {
    for (const LogEntry& entry : Log::Problems())
        if (entry.level == LogLevel::Error && entry.message.find(part) != std::string::npos) return true;
    return false;
}

// The key balance counts keys, from none to 2147483647: a value beyond is stored at the nearer end,
// with a warning, never wrapped (2^40 used to become 0).
TEST_F(PrefsTest, TheKeyBalanceIsBroughtIntoItsRange) {
    struct Case {
        int64_t set;
        int stored;
        bool warns;
    };
    const Case cases[] = {
        {int64_t(1) << 40, 2147483647, true},
        {2147483648LL, 2147483647, true},
        {-1, 0, true},
        {-(int64_t(1) << 40), 0, true},
        {2147483647, 2147483647, false},
        {0, 0, false},
        {12, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Log::Clear();
        Prefs::SetNumKeys(c.set);
        EXPECT_EQ(Store::GetInt("num_keys", -5), c.stored);
        EXPECT_EQ(Prefs::GetNumKeys(), c.stored);
        EXPECT_EQ(WarnedAbout(std::to_string(c.set)), c.warns);
    }
}

// Every other integer setter passes the whole value on, and the store refuses what does not fit in
// 32 bits: the setting keeps what it had.
TEST_F(PrefsTest, OtherIntegerSettersRefuseValuesBeyondThirtyTwoBits) {
    const std::pair<const char*, std::pair<void (*)(int64_t), int (*)()>> accessors[] = {
        {"current_level", {Prefs::SetLevel, Prefs::GetLevel}},
        {"unlocked_level", {Prefs::SetUnlockedLevel, Prefs::GetUnlockedLevel}},
        {"current_lang", {Prefs::SetCurrentLang, Prefs::GetCurrentLang}},
        {"numPlayers", {APrefs::SetNumPlayers, APrefs::GetNumPlayers}},
        {"kill_cooldown", {APrefs::SetKillCooldown, APrefs::GetKillCooldown}},
        {"color_index", {APrefs::SetColorIndex, APrefs::GetColorIndex}},
        {"hat_index", {APrefs::SetHatIndex, APrefs::GetHatIndex}},
    };
    for (const auto& [key, access] : accessors) {
        auto [set, get] = access;
        set(6);
        for (int64_t wide : {int64_t(1) << 40, int64_t(1) << 32, -(int64_t(1) << 31) - 1}) {
            Log::Clear();
            set(wide);
            EXPECT_EQ(get(), 6) << key << " set to " << wide;
            EXPECT_TRUE(ErredAbout(std::string("\"") + key + "\"")) << key;
        }
    }
}

// ---- time gates ----

using TimeGateTest = PrefsTest;

TEST_F(TimeGateTest, AGateOpensAfterTheWholePeriod) {
    struct Case {
        double elapsed;
        int32_t period;
        bool available;
    };
    const Case cases[] = {
        {59.9, 60, false},                                        // 59 whole seconds
        {60.0, 60, true},  {60.5, 60, true},     {0.0, 0, true},  // a period of 0 opens at once
        {0.5, 1, false},   {10800, 10800, true}, {10799.99, 10800, false},
        {-0.5, 0, true},  // truncated toward zero: 0 whole seconds
        {-1.5, 0, false},
    };
    for (const Case& c : cases) {
        WallClock::Set(T0 + 0.25);
        TimeGate::Record("show_ads");
        WallClock::Advance(c.elapsed);
        EXPECT_EQ(TimeGate::Available("show_ads", c.period), c.available)
            << "elapsed " << c.elapsed << ", period " << c.period;
    }
}

TEST_F(TimeGateTest, AClockSetBackKeepsTheGateClosedUntilItPassesTheRecordAgain) {
    TimeGate::Record("ask_rate");
    WallClock::Set(T0 - 3600);
    EXPECT_FALSE(TimeGate::Available("ask_rate", 60));
    WallClock::Set(T0 + 59.999);
    EXPECT_FALSE(TimeGate::Available("ask_rate", 60));
    WallClock::Set(T0 + 60);
    EXPECT_TRUE(TimeGate::Available("ask_rate", 60));
    EXPECT_TRUE(TimeGate::Available("rewarded_video", 60));  // gates are separate
}

// A minute of frames is a minute on the clock: frame times must not drift when summed.
TEST_F(TimeGateTest, GameTimeMovesAFixedClockExactly) {
    WallClock::Set(T0 + 0.5);
    TimeGate::Record("rewarded_video");
    for (int frame = 0; frame < 3599; ++frame) WallClock::AdvanceGameTime(1.0 / 60);
    EXPECT_FALSE(TimeGate::Available("rewarded_video", 60));
    WallClock::AdvanceGameTime(1.0 / 60);
    EXPECT_TRUE(TimeGate::Available("rewarded_video", 60));
}

TEST_F(TimeGateTest, RecordWritesTheShortestTextThatReadsBack) {
    const std::pair<double, const char*> cases[] = {{1700000000.1, "1700000000.1"},
                                                    {T0, "1700000000"},
                                                    {1700000000.25, "1700000000.25"},
                                                    {0.1 + 0.2, "0.30000000000000004"}};
    for (auto [moment, text] : cases) {
        WallClock::Set(moment);
        TimeGate::Record("show_ads");
        EXPECT_EQ(Store::TypeOf("show_ads_time"), StoredType::String);
        EXPECT_EQ(Store::GetString("show_ads_time", ""), text);
        EXPECT_EQ(TimeGate::ParseTime(text), moment);
    }
}

// Stored texts from any installation: a comma locale's decimal comma, an empty text (time 0), and
// text that is no number (logged, time 0).
TEST_F(TimeGateTest, StoredTextsOfOlderInstallationsRead) {
    struct Case {
        const char* text;
        double moment;
        bool warns;
    };
    const Case cases[] = {
        {"1700000000,5", 1700000000.5, false},
        {"1700000000.5", 1700000000.5, false},
        {"", 0, false},
        {" 1700000000.25\n", 1700000000.25, false},
        {"1.7E+09", 1.7e9, false},
        {"garbage", 0, true},
        {"1700000000.5s", 0, true},
        {"1,700,000,000", 0, true},
        {"inf", 0, true},
        {"nan", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Clear();
        EXPECT_EQ(TimeGate::ParseTime(c.text), c.moment);
        EXPECT_EQ(WarnedAbout(c.text), c.warns);
    }
}

TEST_F(TimeGateTest, AGateStoredWithACommaOrNoTextAnswersFromThatTime) {
    Store::SetString("show_ads_time", "1700000000,5");
    WallClock::Set(1700000000.5 + 59.9);
    EXPECT_FALSE(TimeGate::Available("show_ads", 60));
    WallClock::Set(1700000000.5 + 60);
    EXPECT_TRUE(TimeGate::Available("show_ads", 60));

    // Empty or unreadable: recorded at time 0, so open for any sensible period.
    Store::SetString("ask_rate_time", "");
    Store::SetString("rewarded_video_time", "??");
    EXPECT_TRUE(TimeGate::Available("ask_rate", 10800));
    EXPECT_TRUE(TimeGate::Available("rewarded_video", 10800));
    EXPECT_TRUE(WarnedAbout("??"));
}

// ---- the wall clock ----

using WallClockTest = PrefsTest;

TEST_F(WallClockTest, AFixedClockMovesOnlyWhenTold) {
    WallClock::Set(T0);
    EXPECT_EQ(WallClock::Now(), T0);
    WallClock::Advance(-90.5);
    EXPECT_EQ(WallClock::Now(), T0 - 90.5);
    WallClock::AdvanceGameTime(0.5);
    EXPECT_EQ(WallClock::Now(), T0 - 90.0);
    WallClock::Set(T0 + 1);  // a new time starts over: earlier game time does not carry across
    EXPECT_EQ(WallClock::Now(), T0 + 1);
}

// The real clock counts local time: UTC plus the zone's offset. Tolerances only cover the moments
// between the two readings.
TEST_F(WallClockTest, TheRealClockIsLocalTimeAndCanBeShifted) {
    const char* oldTz = std::getenv("TZ");
    std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "XYZ-5:30", 1);  // 5 h 30 min east of UTC, no daylight saving
    tzset();
    WallClock::UseRealClock();
    double local = WallClock::Now();
    double utc = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(local - utc, 5.5 * 3600, 30);
    WallClock::Advance(-7200);
    EXPECT_NEAR(WallClock::Now() - local, -7200, 30);
    WallClock::AdvanceGameTime(1000);  // the real clock ignores game time
    EXPECT_NEAR(WallClock::Now() - local, -7200, 30);
    WallClock::UseRealClock();
    EXPECT_NEAR(WallClock::Now() - local, 0, 30);
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
