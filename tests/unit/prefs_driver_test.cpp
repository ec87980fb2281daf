// Numbers too wide for the store, as the automation driver hands them over: through the raw store
// and through the settings accessors. None is wrapped into something else.
#include <filesystem>

#include "app/Prefs.h"
#include "driver_fixture.h"
#include "platform/store/Store.h"
#include "roster/APrefs.h"

namespace {

class PrefsDriverTest : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        Log::SetQuiet(true);
        dataDir = contentDir.string() + "-data";
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(Store::Open(dataDir));
        StartScene(R"([{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
    }
    void TearDown() override {
        Store::Close();
        std::filesystem::remove_all(dataDir);
        Log::SetQuiet(false);
        DriverTest::TearDown();
    }
    std::string dataDir;
};

TEST_F(PrefsDriverTest, ARawIntegerBeyondThirtyTwoBitsIsRefusedAndTheStoredOneStays) {
    ASSERT_EQ(Do(R"({"cmd":"prefs","key":"num_keys","set":7})")["ok"], true);
    for (const char* wide : {"1099511627776", "2147483648", "-2147483649", "18446744073709551615"}) {
        SCOPED_TRACE(wide);
        std::string error =
            Error(std::string(R"({"cmd":"prefs","key":"num_keys","type":"int","set":)") + wide + "}");
        EXPECT_NE(error.find(wide), std::string::npos) << error;
        EXPECT_EQ(Value(R"({"cmd":"prefs","key":"num_keys"})"), 7);
    }
    EXPECT_EQ(Value(R"({"cmd":"prefs","key":"num_keys","set":-2147483648})"), -2147483648LL);
}

// Through the accessors: the key balance is brought into its range, any other setting keeps its value.
TEST_F(PrefsDriverTest, AccessorsGetTheWholeNumber) {
    Do(R"({"cmd":"set","target":{"static":"Prefs"},"field":"NumKeys","value":1099511627776})");
    EXPECT_EQ(Value(R"({"cmd":"get","target":{"static":"Prefs"},"field":"NumKeys"})"), 2147483647);
    Do(R"({"cmd":"set","target":{"static":"Prefs"},"field":"NumKeys","value":-1099511627776})");
    EXPECT_EQ(Value(R"({"cmd":"get","target":{"static":"Prefs"},"field":"NumKeys"})"), 0);

    Do(R"({"cmd":"set","target":{"static":"APrefs"},"field":"NumPlayers","value":6})");
    Do(R"({"cmd":"set","target":{"static":"APrefs"},"field":"NumPlayers","value":4294967303})");  // 2^32 + 7
    EXPECT_EQ(APrefs::GetNumPlayers(), 6);
    EXPECT_EQ(Value(R"({"cmd":"prefs","key":"numPlayers"})"), 6);
}

// A store that takes no writes answers every kind of set with an error and keeps its values.
TEST_F(PrefsDriverTest, SetsOnAStoreThatTakesNoWritesFailAndTheValuesStay) {
    Do(R"({"cmd":"prefs","key":"num_keys","set":7})");
    Do(R"({"cmd":"prefs","key":"player_speed","set":1.5})");
    Do(R"({"cmd":"prefs","key":"country_code","set":"VN"})");
    Store::Close();
    ASSERT_TRUE(Store::Open(dataDir, {.readOnly = true}));
    Error(R"({"cmd":"prefs","key":"num_keys","set":8})");
    Error(R"({"cmd":"prefs","key":"player_speed","set":2.5})");
    Error(R"({"cmd":"prefs","key":"country_code","set":"FR"})");
    EXPECT_EQ(Value(R"({"cmd":"prefs","key":"num_keys"})"), 7);
    EXPECT_EQ(Value(R"({"cmd":"prefs","key":"player_speed"})"), 1.5);
    EXPECT_EQ(Value(R"({"cmd":"prefs","key":"country_code"})"), "VN");
}

}  // namespace
