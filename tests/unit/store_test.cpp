// The persistent store on the real SQLite, in a fresh directory per test: typed values, type
// mismatches, float bits, corrupt files moved aside and salvaged, and a store that cannot open.
#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

bool LoggedProblemMentioning(LogLevel level, const std::vector<std::string>& parts) {
    for (const LogEntry& entry : Log::Problems()) {
        if (entry.level != level) continue;
        bool all = true;
        for (const std::string& part : parts) all = all && entry.message.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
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
        {"garbage bytes", [](const std::string& p) { WriteFile(p, std::string(5000, '\x5a') + "garbage"); }},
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

}  // namespace
