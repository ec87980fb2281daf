// Driver commands that carry bad input: numbers beyond what their field holds, nesting deeper than
// anyone writes, durations of years and windows larger than any screen. Each answers ok:false with
// an error that says what is wrong, changes nothing, and the run goes on.
#include <filesystem>

#include "driver_fixture.h"
#include "monetization/Interstitials.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"

namespace {

// One row of the table below. The line is a std::string because the nesting case is put together
// at run time, while the other two are plain literals. The error is looked up with find, so a row
// holds only the words that matter and the rest of the message may change.
struct BadLine {
    const char* what;
    std::string line;
    const char* error;  // a part of the error the answer must carry
};

// Valid JSON of empty lists inside one another: Nested(2) gives "[[]]". Only the depth can
// therefore be the reason for a refusal, never a missing bracket.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

}  // namespace

class DriverBadInputTest : public DriverTest {
protected:
    // The store opens on an emptied directory, so a num_keys left by an earlier run cannot reach
    // the answers that State compares. If Store::Open fails, the fatal assertion ends SetUp and
    // GoogleTest skips the test body.
    void SetUp() override {
        DriverTest::SetUp();
        dataDir = contentDir.string() + "-data";
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(Store::Open(dataDir));
        StartScene(R"([
          {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
          {"name": "Button", "components": [{"type": "Counter"}]}
        ])");
        Interstitials::SetProvider(std::make_unique<DemoInterstitialProvider>());
        // State compares clock answers, so the clock must not run on by itself between two of
        // them. The value also decides the "before 1970" case: 1700000000 - 1800000000 is below
        // zero.
        WallClock::Set(1700000000);
        Do(R"({"cmd":"frames","n":1})");
    }
    // The store is closed before its directory is deleted, so nothing is removed from under an
    // open store.
    void TearDown() override {
        Store::Close();
        DriverTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }
    // What a bad command must leave as it was.
    Json State() {
        // The braces build a JSON array of whole answers, ending in the window size as a nested
        // pair. The commands here carry no "set", "advance" or other new value, so taking the
        // snapshot does not alter what it measures. A new kind of bad command needs its state
        // added here, or a change it makes goes unseen.
        return {Time::frame,
                Do(R"({"cmd":"get","target":"Counter","field":"count"})"),
                Do(R"({"cmd":"prefs","key":"num_keys"})"),
                Do(R"({"cmd":"clock"})"),
                Do(R"({"cmd":"ads"})"),
                {backend->WindowWidth(), backend->WindowHeight()}};
    }

    std::string dataDir;
};

TEST_F(DriverBadInputTest, EachBadLineIsRefusedWithItsReasonAndChangesNothing) {
    // Many rows sit one step past a limit: 2147483648 and -2147483649 are just outside an int,
    // 216001 just over the frame limit. That limit is the hour allowed for "seconds" at 60 frames
    // each: 3600 * 60 = 216000. Where a command has several values, the expected text names the
    // faulty one: in [1,[2,1e400]] it is value[1][1], counted from 0.
    const BadLine cases[] = {
        {"a number beyond a double", R"({"cmd":"frames","n":1e400})", "number overflow"},
        {"a number beyond a double, deep in the command",
         R"({"cmd":"set","target":"Counter","field":"count","value":[1,[2,1e400]]})", "value[1][1]"},
        {"100000 nested lists",
         R"({"cmd":"get","target":"Counter","field":"count","x":)" + Nested(100000) + "}",
         "nested deeper than 256 levels"},
        {"a sibling number beyond an int", R"({"cmd":"get","target":"/Button#2147483648","field":"name"})",
         "no object at '/Button#2147483648'"},
        {"a sibling number that is no number", R"({"cmd":"get","target":"/Button#x","field":"name"})",
         "no object at"},
        {"an invoke argument beyond an int",
         R"({"cmd":"invoke","target":"Counter","method":"Add","args":[2147483648]})",
         "2147483648 is out of range"},
        {"an invoke argument far beyond an int",
         R"({"cmd":"invoke","target":"Counter","method":"Add","args":[18446744073709551615]})",
         "out of range"},
        {"an int field given 1e12", R"({"cmd":"set","target":"Counter","field":"count","value":1e12})",
         "out of range"},
        {"an int field given a whole number beyond an int",
         R"({"cmd":"set","target":"Counter","field":"count","value":-2147483649})", "out of range"},
        {"frames beyond the most a command runs", R"({"cmd":"frames","n":216001})", "0 to 216000"},
        {"frames beyond a long", R"({"cmd":"frames","n":99999999999999999999})", "whole number"},
        {"seconds of 1e300", R"({"cmd":"seconds","s":1e300})", "\"s\" is 1e+300, out of range (0 to 3600)"},
        {"seconds just beyond an hour", R"({"cmd":"seconds","s":3600.5})", "out of range"},
        {"an until timeout of 1e300",
         R"({"cmd":"until","target":"Counter","field":"count","value":9,"timeout":1e300})", "\"timeout\""},
        {"a tap held for 1e300 s", R"({"cmd":"tap","x":1,"y":1,"s":1e300})", "\"s\""},
        {"a drag of 1e300 s", R"({"cmd":"drag","from":[0,0],"to":[9,9],"s":1e300})", "\"s\""},
        {"a tap far off any screen", R"({"cmd":"tap","x":1e300,"y":1})", "\"x\""},
        {"a drag to a point beyond a float", R"({"cmd":"drag","from":[0,0],"to":[1e300,0]})", "\"to\""},
        {"the clock advanced by 1e300", R"({"cmd":"clock","advance":1e300})", "\"advance\""},
        {"the clock set to 1e300", R"({"cmd":"clock","set":1e300})", "\"set\""},
        {"the clock set before 1970", R"({"cmd":"clock","advance":-1800000000})", "would take the clock"},
        {"a window of 32768 x 32768", R"({"cmd":"resize","w":32768,"h":32768})", "0 to 16384"},
        {"a window of 0 x 720", R"({"cmd":"resize","w":0,"h":720})", "at least 1 x 1"},
        {"an int pref beyond an int", R"({"cmd":"prefs","key":"num_keys","set":1099511627776})",
         "out of range"},
        {"a float pref beyond a float", R"({"cmd":"prefs","key":"num_keys","set":1e300,"type":"float"})",
         "out of range for a float"},
        {"an operator that is no text",
         R"({"cmd":"until","target":"Counter","field":"count","value":0,"op":5})", "\"op\" is a text"},
        {"a pointer action that is no text", R"({"cmd":"pointer","action":1,"x":1,"y":1})",
         "\"action\" is a text"},
        {"a key action that is no text", R"({"cmd":"key","key":"A","action":[]})", "\"action\" is a text"},
        {"ads with a bad interstitial", R"({"cmd":"ads","interstitial":"soon"})", "\"ready\" or \"none\""},
        {"ads with a good interstitial and a bad video",
         R"({"cmd":"ads","interstitial":"ready","video":"soon"})", "\"video\" is"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one scene and one driver, so the snapshot is taken anew for each row. A
        // row that did change something then fails alone and does not fail the rows after it.
        Json before = State();
        // Error also expects ok to be false, so a command that is carried out by mistake fails
        // here before its text is looked at.
        std::string error = Error(c.line);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(State(), before);
        // A good command must still be answered right after the refusal, which shows that the
        // driver did not end or get stuck on the bad line.
        EXPECT_EQ(Do(R"({"cmd":"scene"})")["ok"], true);
    }
}

// The bounds themselves are allowed: refusing them would refuse honest scripts.
TEST_F(DriverBadInputTest, TheLargestAllowedValuesStillWork) {
    EXPECT_EQ(Value(R"({"cmd":"set","target":"Counter","field":"count","value":2147483647})"), 2147483647);
    // The LL is needed because the minus applies to 2147483648, which does not fit an int.
    EXPECT_EQ(Value(R"({"cmd":"set","target":"Counter","field":"count","value":-2147483648})"),
              -2147483648LL);
    // A number written with a decimal point is taken for an int field as long as its value is
    // whole.
    EXPECT_EQ(Value(R"({"cmd":"set","target":"Counter","field":"count","value":3.0})"), 3);
    // Both ends in one call: 16384 is the largest side and 1 the smallest.
    EXPECT_EQ(Do(R"({"cmd":"resize","w":16384,"h":1})")["window"], Json::parse("[16384,1]"));
    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"k","set":-2147483648})")["value"], -2147483648LL);
    double now = Do(R"({"cmd":"clock"})")["now"].get<double>();
    // Going back by the whole seconds of now lands close to 0, the earliest time allowed. The cast
    // drops the fraction, which the frame run in SetUp leaves at about 1/60 s, so the result is
    // near 0 and not exactly 0. Hence the tolerance of 1.
    EXPECT_NEAR(
        Do(R"({"cmd":"clock","advance":)" + std::to_string(-static_cast<long long>(now)) + "}")["now"], 0, 1);
    std::string deep = R"({"cmd":"get","target":"Counter","field":"count","x":)" + Nested(255) + "}";
    EXPECT_EQ(Do(deep)["ok"], true);  // 255 lists inside the command object: 256 levels
}
