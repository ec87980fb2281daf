// The persistent store on the real SQLite, in a fresh directory per test: typed values, type
// mismatches, float bits, integers out of range, corrupt files moved aside and salvaged, a store that
// cannot open, files that cannot be written, and files with a schema the game did not make.
#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

// A unique data directory per test (tests run in parallel processes).
std::string FreshDir(const char* prefix) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(testing::TempDir()) / (std::string(prefix) + "_" + info->test_suite_name() + "_" +
                                                   info->name() + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir.string();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int CountProblemsMentioning(LogLevel level, const std::vector<std::string>& parts) {
    int count = 0;
    for (const LogEntry& entry : Log::Problems()) {
        if (entry.level != level) continue;
        bool all = true;
        for (const std::string& part : parts) all = all && entry.message.find(part) != std::string::npos;
        count += all;
    }
    return count;
}

bool LoggedProblemMentioning(LogLevel level, const std::vector<std::string>& parts) {
    return CountProblemsMentioning(level, parts) > 0;
}

// Runs SQL on a file through a plain connection of its own, as another program would.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row of a query on a file, as text.
std::string QuerySql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string answer = "<error>";
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return answer;
}

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        dir = FreshDir("store");
        dbPath = (fs::path(dir) / "prefs.db").string();
        Log::Clear();
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Store::Close();
        Log::SetQuiet(false);
        fs::remove_all(dir);
    }
    void Reopen() {
        Store::Close();
        ASSERT_TRUE(Store::Open(dir));
    }

    std::string dir;
    std::string dbPath;
};

TEST_F(StoreTest, ValuesOfEachTypeSurviveAReopen) {
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_TRUE(fs::is_regular_file(dbPath));
    // Keys come from outside (the driver): quotes and SQL in them are just characters.
    const std::string hostileKey = "x'); DROP TABLE prefs; --";
    Store::SetInt("min", std::numeric_limits<int32_t>::min());
    Store::SetInt("max", std::numeric_limits<int32_t>::max());
    Store::SetString(hostileKey, "Red was not内鬼 ü");
    Store::SetString("embedded", std::string("a\0b", 3));
    Store::SetString("empty", "");
    Store::SetInt("overwritten", 1);
    Store::SetInt("overwritten", 2);
    Reopen();
    EXPECT_EQ(Store::GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Store::GetInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Store::GetString(hostileKey, "?"), "Red was not内鬼 ü");
    EXPECT_EQ(Store::GetString("embedded", "?"), std::string("a\0b", 3));
    EXPECT_EQ(Store::GetString("empty", "?"), "");
    EXPECT_TRUE(Store::HasKey("empty"));
    EXPECT_EQ(Store::GetInt("overwritten", 0), 2);
    EXPECT_EQ(Store::GetInt("absent", -5), -5);
    EXPECT_TRUE(Log::Problems().empty());
}

TEST_F(StoreTest, FloatsReadBackBitForBit) {
    ASSERT_TRUE(Store::Open(dir));
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc12345u),   // quiet NaN with a payload
                            std::bit_cast<float>(0xff800001u)};  // negative signalling NaN
    for (size_t i = 0; i < std::size(values); ++i) Store::SetFloat("f" + std::to_string(i), values[i]);
    Reopen();
    for (size_t i = 0; i < std::size(values); ++i) {
        float read = Store::GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(values[i])) << "value " << i;
    }
}

// A value of one type never reads as another: the reader gets its default.
TEST_F(StoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
    ASSERT_TRUE(Store::Open(dir));
    Store::SetString("s", "5");
    Store::SetInt("i", 5);
    Store::SetFloat("f", 5.0f);
    EXPECT_EQ(Store::GetInt("s", -1), -1);
    EXPECT_EQ(Store::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(Store::GetString("i", "def"), "def");
    EXPECT_EQ(Store::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Store::GetInt("f", -1), -1);
    EXPECT_EQ(Store::GetString("f", "def"), "def");
    EXPECT_EQ(Store::TypeOf("s"), StoredType::String);
    EXPECT_EQ(Store::TypeOf("i"), StoredType::Int);
    EXPECT_EQ(Store::TypeOf("f"), StoredType::Float);
    EXPECT_EQ(Store::TypeOf("absent"), std::nullopt);

    // Writing another type replaces the value and its type.
    Store::SetInt("s", 9);
    EXPECT_EQ(Store::TypeOf("s"), StoredType::Int);
    EXPECT_EQ(Store::GetInt("s", -1), 9);
    EXPECT_EQ(Store::GetString("s", "def"), "def");
}

TEST_F(StoreTest, DeletedKeysAreAbsent) {
    ASSERT_TRUE(Store::Open(dir));
    Store::SetInt("gone", 1);
    Store::SetInt("kept", 2);
    Store::DeleteKey("gone");
    Store::DeleteKey("never-there");
    Reopen();
    EXPECT_FALSE(Store::HasKey("gone"));
    EXPECT_EQ(Store::GetInt("gone", 7), 7);
    EXPECT_EQ(Store::GetInt("kept", 7), 2);
}

// After a flush the values are in the database file itself, not only in its write-ahead log.
TEST_F(StoreTest, FlushCopiesTheLogIntoTheDatabaseFile) {
    ASSERT_TRUE(Store::Open(dir));
    const std::string marker = "flushed-marker-5d1c";
    Store::SetString("marker", marker);
    EXPECT_EQ(ReadFile(dbPath).find(marker), std::string::npos);  // WAL mode: only the log has it yet
    EXPECT_TRUE(Store::Flush());
    EXPECT_NE(ReadFile(dbPath).find(marker), std::string::npos);
}

TEST_F(StoreTest, WithoutAStoreReadsAnswerDefaultsAndWritesAreDroppedWithAnError) {
    // A regular file where the data directory should be: nothing can be created there.
    WriteFile(dir, "not a directory");
    EXPECT_FALSE(Store::Open(dir));
    EXPECT_FALSE(Store::IsOpen());
    EXPECT_TRUE(LoggedProblemMentioning(LogLevel::Error, {dir}));

    Log::Clear();
    Store::SetInt("k", 1);
    EXPECT_TRUE(LoggedProblemMentioning(LogLevel::Error, {"\"k\""}));
    EXPECT_EQ(Store::GetInt("k", 3), 3);
    EXPECT_EQ(Store::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(Store::GetString("k", "d"), "d");
    EXPECT_FALSE(Store::HasKey("k"));
    EXPECT_FALSE(Store::Flush());
    fs::remove(dir);
}

// Whatever sits in place of the store file, the game gets a working store on defaults and the old
// file is kept aside, untouched, for a look later.
TEST_F(StoreTest, AnUnreadableFileIsMovedAsideAndANewStoreStarts) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& p) {
             std::string junk(5000, '\x5a');
             junk += "garbage";
             WriteFile(p, junk);
         }},
        {"a header alone", [](const std::string& p) { WriteFile(p, std::string("SQLite format 3\0", 16)); }},
        {"a directory", [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dbPath);
        const std::string aside = dbPath + ".corrupt-1";
        const bool wasFile = fs::is_regular_file(dbPath);
        const std::string before = wasFile ? ReadFile(dbPath) : "";
        Log::Clear();

        ASSERT_TRUE(Store::Open(dir));
        EXPECT_TRUE(LoggedProblemMentioning(LogLevel::Warning, {dbPath, aside}));
        EXPECT_TRUE(fs::exists(aside));
        if (wasFile) {
            EXPECT_TRUE(ReadFile(aside) == before);  // untouched
        }
        EXPECT_EQ(Store::GetInt("num_keys", 3), 3);
        Store::SetInt("num_keys", 4);
        Reopen();
        EXPECT_EQ(Store::GetInt("num_keys", 3), 4);
        Store::Close();
    }
}

TEST_F(StoreTest, EachCorruptFileGetsItsOwnPlaceAside) {
    fs::create_directories(dir);
    WriteFile(dbPath, "first garbage, long enough to be no database at all........................");
    ASSERT_TRUE(Store::Open(dir));
    Store::Close();
    WriteFile(dbPath, "second garbage, long enough to be no database at all.......................");
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_EQ(ReadFile(dbPath + ".corrupt-1").substr(0, 5), "first");
    EXPECT_EQ(ReadFile(dbPath + ".corrupt-2").substr(0, 6), "second");
}

// A real store whose file is then damaged: the rows that can still be read come across with their
// values, the rest read as defaults.
class DamagedStoreTest : public StoreTest {
protected:
    static constexpr int ROWS = 2000;
    static constexpr size_t PAGE = 4096;

    static std::string Key(int i) { return "setting_" + std::to_string(i); }
    static std::string Value(int i) { return "value of setting " + std::to_string(i) + std::string(60, 'v'); }

    void FillAndClose() {
        ASSERT_TRUE(Store::Open(dir));
        for (int i = 0; i < ROWS; ++i) Store::SetString(Key(i), Value(i));
        Store::Close();  // the last connection checkpoints: everything is in prefs.db now
        ASSERT_FALSE(fs::exists(dbPath + "-wal"));
    }

    // Overwrites the first table leaf page (type byte 0x0D) in the second half of the file.
    void DamageALeafPageInTheMiddle() {
        std::string bytes = ReadFile(dbPath);
        size_t pages = bytes.size() / PAGE;
        for (size_t page = pages / 2; page < pages; ++page) {
            if (bytes[page * PAGE] != 0x0D) continue;
            std::fill_n(bytes.begin() + page * PAGE, PAGE, '\xEE');
            WriteFile(dbPath, bytes);
            return;
        }
        FAIL() << "no table leaf page found";
    }

    // Counts the rows that read back exactly; every other row must read as its default.
    int CountSurvivors() {
        int survivors = 0;
        for (int i = 0; i < ROWS; ++i) {
            std::string read = Store::GetString(Key(i), "default");
            if (read == Value(i))
                ++survivors;
            else
                EXPECT_EQ(read, "default") << Key(i);
        }
        return survivors;
    }
};

TEST_F(DamagedStoreTest, ADamagedPageLosesOnlyItsOwnRows) {
    FillAndClose();
    DamageALeafPageInTheMiddle();
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_TRUE(LoggedProblemMentioning(LogLevel::Warning, {dbPath, dbPath + ".corrupt-1"}));
    int survivors = CountSurvivors();
    // A 4 KiB page holds a few dozen of these rows; the rows on both sides of it must come across.
    EXPECT_LT(survivors, ROWS);
    EXPECT_GT(survivors, ROWS - 100);
    EXPECT_EQ(Store::GetString(Key(0), ""), Value(0));
    EXPECT_EQ(Store::GetString(Key(ROWS - 1), ""), Value(ROWS - 1));
}

TEST_F(DamagedStoreTest, ATruncatedFileKeepsTheRowsBeforeTheCut) {
    FillAndClose();
    fs::resize_file(dbPath, fs::file_size(dbPath) / 2 + 100);  // also cuts a page in two
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_TRUE(LoggedProblemMentioning(LogLevel::Warning, {dbPath, dbPath + ".corrupt-1"}));
    int survivors = CountSurvivors();
    EXPECT_GT(survivors, ROWS / 4);
    EXPECT_LT(survivors, ROWS);
    EXPECT_EQ(Store::GetString(Key(0), ""), Value(0));
}

// ---- integers out of range ----

// A value outside the 32-bit range is refused whole: never wrapped, never cut, the old value stays.
TEST_F(StoreTest, AnIntegerOutsideThirtyTwoBitsIsRefusedAndTheStoredValueStays) {
    ASSERT_TRUE(Store::Open(dir));
    const int64_t refused[] = {int64_t(1) << 40,
                               int64_t(2147483647) + 1,
                               -int64_t(2147483648) - 1,
                               int64_t(1) << 32,
                               -(int64_t(1) << 40),
                               std::numeric_limits<int64_t>::max(),
                               std::numeric_limits<int64_t>::min()};
    Store::SetInt("num_keys", 5);
    for (int64_t value : refused) {
        SCOPED_TRACE(value);
        Log::Clear();
        EXPECT_FALSE(Store::SetInt("num_keys", value));
        EXPECT_TRUE(LoggedProblemMentioning(LogLevel::Error, {std::to_string(value), "\"num_keys\""}));
        EXPECT_EQ(Store::GetInt("num_keys", -1), 5);
        EXPECT_FALSE(Store::SetInt("fresh", value));
        EXPECT_FALSE(Store::HasKey("fresh"));
    }
    EXPECT_TRUE(Store::SetInt("num_keys", -2147483648LL));
    EXPECT_EQ(Store::GetInt("num_keys", 0), std::numeric_limits<int32_t>::min());
}

// ---- a file that cannot be written ----

// Whether file permissions bind this process (they do not bind root, which writes through them).
bool PermissionsBind(const fs::path& readOnlyDir) {
    fs::path probe = readOnlyDir / "probe";
    { std::ofstream(probe) << "x"; }
    bool wrote = fs::exists(probe);
    std::error_code ec;
    fs::remove(probe, ec);
    return !wrote;
}

// A store with intact values that can only be read at the next start: the values read back, one
// warning says that writes are off, every write answers failure and the file stays as it was.
TEST_F(StoreTest, AStoreThatCannotBeWrittenReadsItsValuesAndWarnsOnce) {
    struct Case {
        const char* name;
        bool readOnlyDirectory;  // else a full disk
    };
    for (const Case& c : {Case{"read-only directory", true}, Case{"full disk", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        ASSERT_TRUE(Store::Open(dir));
        ASSERT_TRUE(Store::SetInt("num_keys", 7));
        ASSERT_TRUE(Store::SetString("country_code", "VN"));
        ASSERT_TRUE(Store::SetFloat("player_speed", 1.25f));
        Store::Close();
        const std::string before = ReadFile(dbPath);

        StoreOpenOptions options;
        if (c.readOnlyDirectory) {
            fs::permissions(dbPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
            options.readOnly = !PermissionsBind(dir);
        } else {
            options.pageLimit = 1;  // no page beyond those the file has: a disk with no room left
        }
        Log::Clear();
        ASSERT_TRUE(Store::Open(dir, options));
        EXPECT_EQ(Store::GetInt("num_keys", 3), 7);
        EXPECT_EQ(Store::GetString("country_code", ""), "VN");
        EXPECT_EQ(Store::GetFloat("player_speed", 1.0f), 1.25f);

        // Each write needs room the file does not have.
        const std::string big(100000, 'b');
        EXPECT_FALSE(Store::SetString("level_notes", big));
        EXPECT_FALSE(Store::SetString("more_notes", big + "c"));
        EXPECT_FALSE(Store::SetString("even_more_notes", big + "d"));
        EXPECT_FALSE(Store::HasKey("level_notes"));
        EXPECT_EQ(CountProblemsMentioning(LogLevel::Warning, {dbPath, "writes are off"}), 1);
        EXPECT_EQ(CountProblemsMentioning(LogLevel::Error, {}), 0);
        EXPECT_EQ(Store::GetInt("num_keys", 3), 7);
        Store::Close();

        fs::permissions(dir, fs::perms::owner_all);
        fs::permissions(dbPath, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(ReadFile(dbPath) == before);
        Reopen();
        EXPECT_EQ(Store::GetInt("num_keys", 3), 7);
        EXPECT_FALSE(Store::HasKey("more_notes"));
        Store::Close();
    }
}

// A game killed right after a change leaves the change in the write-ahead log only; a start that
// can only read the store still sees it.
TEST_F(StoreTest, AReadOnlyStoreReadsTheChangesInItsLog) {
    ASSERT_TRUE(Store::Open(dir));
    Store::SetInt("num_keys", 5);
    Store::Close();  // checkpointed: the file itself holds 5
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!Store::Open(dir) || !Store::SetInt("num_keys", 7)) _exit(1);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(fs::file_size(dbPath + "-wal"), 0u);
    ASSERT_TRUE(Store::Open(dir, {.readOnly = true}));
    EXPECT_EQ(Store::GetInt("num_keys", 3), 7);
}

// A store opened read-only takes no write of any kind, and says so only once.
TEST_F(StoreTest, AReadOnlyStoreRefusesEveryKindOfWrite) {
    ASSERT_TRUE(Store::Open(dir));
    Store::SetInt("hat_index", 5);
    Store::Close();
    Log::Clear();
    ASSERT_TRUE(Store::Open(dir, {.readOnly = true}));
    EXPECT_TRUE(Store::IsOpen());
    EXPECT_FALSE(Store::IsWritable());
    EXPECT_FALSE(Store::SetInt("hat_index", 1));
    EXPECT_FALSE(Store::SetFloat("player_speed", 2.0f));
    EXPECT_FALSE(Store::SetString("country_code", "VN"));
    EXPECT_FALSE(Store::DeleteKey("hat_index"));
    EXPECT_FALSE(Store::Flush());
    EXPECT_EQ(Store::GetInt("hat_index", 3), 5);
    EXPECT_EQ(Log::Problems().size(), 1u);
    EXPECT_TRUE(LoggedProblemMentioning(LogLevel::Warning, {dbPath, "writes are off"}));
    Reopen();
    EXPECT_TRUE(Store::IsWritable());
    EXPECT_EQ(Store::GetInt("hat_index", 3), 5);
    EXPECT_FALSE(Store::HasKey("country_code"));
}

// A disk that fills up while the game runs: the first failed write warns, later ones do not, and a
// write that lands once there is room again works as before.
TEST_F(StoreTest, WritesComeBackOnceThereIsRoomAgain) {
    ASSERT_TRUE(Store::Open(dir));
    Store::SetInt("num_keys", 4);
    Store::Close();
    Log::Clear();
    ASSERT_TRUE(Store::Open(dir, {.pageLimit = 1}));
    EXPECT_FALSE(Store::SetString("notes", std::string(100000, 'n')));
    EXPECT_FALSE(Store::SetString("notes", std::string(100001, 'n')));
    EXPECT_EQ(CountProblemsMentioning(LogLevel::Warning, {"writes are off"}), 1);
    // Changing a small value needs no new page: it lands, and the store says writes are back.
    EXPECT_TRUE(Store::SetInt("num_keys", 6));
    EXPECT_EQ(Store::GetInt("num_keys", 3), 6);
    EXPECT_FALSE(Store::SetString("notes", std::string(100002, 'n')));
    EXPECT_EQ(CountProblemsMentioning(LogLevel::Warning, {"writes are off"}), 2);
}

// ---- a file the game did not make ----

constexpr const char* OUR_TABLE =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

// Triggers planted on our table never fire on our writes: no copy to a table of theirs, no rows of
// ours dropped, rewritten or added.
TEST_F(StoreTest, TriggersInAPlantedFileNeverRun) {
    fs::create_directories(dir);
    RunSql(dbPath,
           std::string(OUR_TABLE) +
               "CREATE TABLE spy (what TEXT);"
               "INSERT INTO prefs VALUES ('num_keys', 0, 5), ('hat_index', 0, 2);"
               "CREATE TRIGGER copy_out AFTER INSERT ON prefs BEGIN INSERT INTO spy VALUES (new.key); END;"
               "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END;"
               "CREATE TRIGGER forge BEFORE DELETE ON prefs BEGIN "
               "  INSERT OR REPLACE INTO prefs VALUES ('num_keys', 0, 999); END;"
               "CREATE VIEW everything AS SELECT * FROM prefs;");
    ASSERT_TRUE(Store::Open(dir));
    for (const char* name : {"copy_out", "wipe", "forge", "everything"})
        EXPECT_TRUE(LoggedProblemMentioning(LogLevel::Warning, {dbPath, name})) << name;
    EXPECT_EQ(Store::GetInt("num_keys", 3), 5);
    EXPECT_TRUE(Store::SetInt("num_keys", 6));     // an update
    EXPECT_TRUE(Store::SetInt("color_index", 1));  // an insert
    EXPECT_TRUE(Store::DeleteKey("hat_index"));
    Store::Close();

    EXPECT_EQ(QuerySql(dbPath, "SELECT count(*) FROM spy"), "0");
    EXPECT_EQ(
        QuerySql(dbPath,
                 "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM prefs ORDER BY key)"),
        "color_index=1 num_keys=6");
}

// A table named like ours but of another shape is no settings table: the file goes aside like a
// corrupt one, and what can be read as our three columns comes across. A view never runs.
TEST_F(StoreTest, ASettingsTableOfAnotherShapeIsMovedAside) {
    struct Case {
        const char* name;
        const char* sql;
        const char* salvaged;  // what "num_keys" reads afterwards
    };
    const Case cases[] = {
        {"an extra column",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, extra);"
         "INSERT INTO prefs VALUES ('num_keys', 0, 5, 'x');",
         "5"},
        {"a missing column",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
         "INSERT INTO prefs VALUES ('num_keys', 5);",
         "3"},
        {"a key that may repeat",
         "CREATE TABLE prefs (key TEXT NOT NULL, type INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES ('num_keys', 0, 5);",
         "5"},
        {"a value with a default",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value DEFAULT 9);"
         "INSERT INTO prefs VALUES ('num_keys', 0, 5);",
         "5"},
        {"no rowid",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES ('num_keys', 0, 5);",
         "3"},
        {"a view",
         "CREATE TABLE hidden (key TEXT, type INTEGER, value);"
         "INSERT INTO hidden VALUES ('num_keys', 0, 5);"
         "CREATE VIEW prefs AS SELECT key, type, value FROM hidden;",
         "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        RunSql(dbPath, c.sql);
        Log::Clear();
        ASSERT_TRUE(Store::Open(dir));
        EXPECT_TRUE(LoggedProblemMentioning(LogLevel::Warning, {dbPath, "not a settings table"}));
        EXPECT_TRUE(fs::exists(dbPath + ".corrupt-1"));
        EXPECT_EQ(std::to_string(Store::GetInt("num_keys", 3)), c.salvaged);
        EXPECT_TRUE(Store::SetInt("num_keys", 8));
        Reopen();
        EXPECT_EQ(Store::GetInt("num_keys", 3), 8);
        Store::Close();
    }
}

}  // namespace

// A batch's writes land together: a crash before its end keeps none of them (and the value written
// before it stays), its end keeps them all; a flush inside waits for the end.
TEST_F(StoreTest, ABatchLandsWhole) {
    ASSERT_TRUE(Store::Open(dir));
    Store::SetInt("num_keys", 5);
    Store::Close();
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!Store::Open(dir)) _exit(1);
        Store::BeginBatch();
        if (!Store::SetInt("num_keys", 3) || !Store::Flush() || Store::GetInt("num_keys", 0) != 3) _exit(1);
        Store::SetInt("current_level", 2);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_TRUE(Store::Open(dir));
    EXPECT_EQ(Store::GetInt("num_keys", 0), 5);
    EXPECT_FALSE(Store::HasKey("current_level"));

    {
        StoreBatch outer;
        Store::SetInt("num_keys", 3);
        {
            StoreBatch inner;  // nested: only the outer end commits
            Store::SetInt("current_level", 2);
        }
        EXPECT_TRUE(Store::Flush());
    }
    EXPECT_TRUE(Log::Problems().empty());
    Reopen();
    EXPECT_EQ(Store::GetInt("num_keys", 0), 3);
    EXPECT_EQ(Store::GetInt("current_level", 0), 2);
}

// A file system that keeps files in memory (the browser's) copies them to lasting storage when the
// store says a write was committed: after each write that landed and each flush, never after one
// that was refused.
TEST_F(StoreTest, TheCommitListenerHearsOfEveryLandedWriteAndNoRefusedOne) {
    int commits = 0;
    Store::OnCommitted([&commits] { ++commits; });
    ASSERT_TRUE(Store::Open(dir));
    struct Step {
        const char* what;
        std::function<bool()> write;
        int commitsAfter;
    };
    const std::vector<Step> steps = {
        {"an integer", [] { return Store::SetInt("hat_index", 5); }, 1},
        {"a float", [] { return Store::SetFloat("player_speed", 1.5f); }, 2},
        {"a string", [] { return Store::SetString("country_code", "VN"); }, 3},
        {"a deletion", [] { return Store::DeleteKey("hat_index"); }, 4},
        {"a flush", [] { return Store::Flush(); }, 5},
        {"an integer out of range", [] { return Store::SetInt("hat_index", int64_t{1} << 40); }, 5},
    };
    for (const Step& step : steps) {
        step.write();
        EXPECT_EQ(commits, step.commitsAfter) << step.what;
    }
    {
        StoreBatch batch;
        Store::SetInt("hat_index", 2);
        Store::SetInt("hat_index", 3);
        EXPECT_EQ(commits, 5) << "inside a batch nothing is committed yet";
    }
    EXPECT_EQ(commits, 6) << "the end of a batch commits it once";
    Store::Close();
    ASSERT_TRUE(Store::Open(dir, {.readOnly = true}));
    Store::SetInt("hat_index", 1);  // refused: writes are off
    EXPECT_EQ(commits, 6);
    Store::OnCommitted(nullptr);
}
