// The settings store's file as an older build, a hand edit or a damaged disk may leave it, read by
// every settings accessor the game has. The first byte chooses the form of the rest:
//   even: rows of the settings table (key, type, value of any SQLite kind), written with SQLite;
//   odd:  the bytes of the file itself (broken files are moved aside and what can be read is kept).
// Then the store opens it as the game does and every accessor, clamp and time gate reads it.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "app/PrefKeys.h"
#include "app/Prefs.h"
#include "platform/services/TimeGate.h"
#include "platform/store/Store.h"
#include "puzzle/Progress.h"
#include "roster/APrefs.h"
#include "roster/MatchSettings.h"

namespace fs = std::filesystem;

namespace {

const char* const TIME_KEYS[] = {"show_ads_time", "rewarded_video_time", "ask_rate_time"};
const char* const GATES[] = {"show_ads", "rewarded_video", "ask_rate"};

struct DataDir {
    fs::path dir = fs::temp_directory_path() / ("tricksters_prefs_fuzz_" + std::to_string(::getpid()));
    fs::path file = dir / "prefs.db";
    ~DataDir() {
        Store::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Empty() const {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
    }
};

// The key of a row: one the game reads, mostly, or any text.
std::string RowKey(Fuzz::Input& in) {
    uint8_t pick = in.Byte();
    constexpr size_t known = std::size(PrefKeys::ALL);
    if (pick < known) return PrefKeys::ALL[pick]->key;
    if (pick < known + std::size(TIME_KEYS)) return TIME_KEYS[pick - known];
    return in.Text(64);
}

void BindValue(sqlite3_stmt* insert, Fuzz::Input& in) {
    switch (in.Byte() % 5) {
        case 0:
            sqlite3_bind_int64(insert, 3, in.Raw<int64_t>());
            break;
        case 1:
            sqlite3_bind_double(insert, 3, in.Raw<double>());
            break;
        case 2: {
            std::string text = in.Text();
            sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            std::string blob = in.Text();
            sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(insert, 3);
    }
}

// The table as the store makes it, holding the input's rows; the type column may hold anything too.
void WriteRows(const fs::path& file, Fuzz::Input& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    for (int rows = 0; !in.Empty() && rows < 64; ++rows) {
        std::string key = RowKey(in);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        uint8_t type = in.Byte();
        if (type < 200)
            sqlite3_bind_int(insert, 2, type % 4);  // 3: a type no build wrote
        else
            sqlite3_bind_double(insert, 2, type / 100.0);
        BindValue(insert, in);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void ReadEverySetting() {
    Prefs::GetLevel();
    Prefs::GetUnlockedLevel();
    Prefs::GetNumKeys();
    Prefs::GetChoseLanguage();
    Prefs::GetCurrentLang();
    Prefs::GetCountryCode();
    Prefs::GetMusicEnabled();
    Prefs::GetSoundEnabled();
    Prefs::GetVibrationEnabled();
    Prefs::IsRated();
    Progress::CurrentLevel();
    Progress::UnlockedLevel();
    APrefs::GetImpostorMode();
    MatchSettings::NumPlayers();
    MatchSettings::PlayerSpeed();
    MatchSettings::KillCooldown();
    MatchSettings::ColorIndex(12);
    MatchSettings::HatIndex(0);
    for (const char* gate : GATES) TimeGate::Available(gate, 300);
    for (const char* key : TIME_KEYS) TimeGate::ParseTime(Store::GetString(key, ""));
    // The repair writes clamped values back; read again, they must now be in range.
    MatchSettings::Repair(12, 8);
    int players = APrefs::GetNumPlayers();
    if (players < MatchSettings::MIN_PLAYERS || players > MatchSettings::MAX_PLAYERS) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DataDir store;
    Fuzz::FreshLog();
    Store::Close();
    store.Empty();
    Fuzz::Input in(data, size);
    if (in.Byte() % 2 == 0) {
        WriteRows(store.file, in);
    } else {
        std::string bytes = in.Rest();
        std::ofstream(store.file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (Store::Open(store.dir.string())) ReadEverySetting();
    Store::Close();
    return 0;
}
