// The command line: every option read from its text (both "--opt v" and "--opt=v"), the defaults,
// and a clear, named error for each kind of bad value or combination.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace fs = std::filesystem;

namespace {

using Status = OptionsResult::Status;

// The status is asserted before any field is read, so a parse failure stops the test and prints
// its error text instead of a string of unrelated mismatches.
TEST(BackendOptions, DefaultsWithoutArguments) {
    OptionsResult r = ParseOptions(std::vector<std::string>{});
    ASSERT_EQ(r.status, Status::Run) << r.error;
    const Options& o = r.options;
    // The expected value comes from the same function the program uses, so the test holds wherever
    // that directory is on the machine.
    EXPECT_EQ(o.dataDir, DefaultDataDir());
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.driveFile.empty());
    EXPECT_EQ(o.seed, 0u);
    EXPECT_EQ(o.scene, 0);
    // An optional keeps "not given" apart from any real time, since zero and negative times are
    // values too.
    EXPECT_FALSE(o.clock.has_value());
    EXPECT_EQ(o.device, DeviceType::Desktop);
    EXPECT_FALSE(o.language.has_value());  // the input layer reads the locale
    EXPECT_EQ(o.windowWidth, 0);
    EXPECT_EQ(o.windowHeight, 0);
    // The default is -1 because 0 is a valid count, as the window loop in the next test shows.
    EXPECT_EQ(o.frames, -1);
    // A build runs in place on the source tree's content while that exists, else on the installed copy.
    EXPECT_EQ(o.contentDir, fs::is_directory(TRICKSTERS_SOURCE_CONTENT) ? TRICKSTERS_SOURCE_CONTENT
                                                                        : TRICKSTERS_INSTALL_CONTENT);
}

TEST(BackendOptions, EveryOptionIsRead) {
    // The content directory has to exist, or parsing fails as it does for the missing path in
    // BadValuesAreNamedErrors. The temporary directory always gives a real one.
    std::string dir = testing::TempDir();
    OptionsResult r = ParseOptions(
        std::vector<std::string>{"--content", dir, "--data-dir=/tmp/elsewhere", "--headless", "--drive", "-",
                                 "--seed", "18446744073709551615", "--scene=3", "--clock", "1700000000.25",
                                 "--device", "handheld", "--language", "40", "--window", "800x600"});
    ASSERT_EQ(r.status, Status::Run) << r.error;
    const Options& o = r.options;
    EXPECT_EQ(o.contentDir, dir);
    EXPECT_EQ(o.dataDir, "/tmp/elsewhere");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.driveFile, "-");
    // This is 2^64 - 1, the largest unsigned 64-bit value. Reading the seed through a signed
    // integer or a double would lose it.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.scene, 3);
    ASSERT_TRUE(o.clock.has_value());
    // Exact comparison works here: the whole part needs 31 bits and .25 is two binary places, well
    // within a double's 53.
    EXPECT_EQ(*o.clock, 1700000000.25);
    EXPECT_EQ(o.device, DeviceType::Handheld);
    // Comparing the optional with a plain number also fails when it is empty, so no separate
    // has_value check is needed.
    EXPECT_EQ(o.language, 40);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);

    // The count is given without --drive, because the two together are an error.
    OptionsResult frames =
        ParseOptions(std::vector<std::string>{"--headless", "--frames", "5", "--clock=-3600"});
    ASSERT_EQ(frames.status, Status::Run) << frames.error;
    EXPECT_EQ(frames.options.frames, 5);
    EXPECT_EQ(*frames.options.clock, -3600.0);  // before 1970 is still a time

    // Settings: repeatable, in order, either spelling; a value may itself hold '=' or be empty.
    OptionsResult settings = ParseOptions(
        std::vector<std::string>{"--setting", "promoList=http://127.0.0.1:8080/list.json?v=2",
                                 "--setting=countryLookup=", "--setting", "promoList=file:///games.json"});
    ASSERT_EQ(settings.status, Status::Run) << settings.error;
    using Entry = std::pair<std::string, std::string>;
    // Comparing the whole list proves that a repeated name is kept rather than merged. The split
    // is at the first '=', so the "v=2" at the end of the first entry stays in its value.
    EXPECT_EQ(settings.options.settings,
              (std::vector<Entry>{{"promoList", "http://127.0.0.1:8080/list.json?v=2"},
                                  {"countryLookup", ""},
                                  {"promoList", "file:///games.json"}}));

    // A window runs a set number of frames too, up to an hour of them.
    for (long n : {0L, 216000L}) {
        // Both ends of the range are accepted: 0 and 216000, which is 60 x 60 x 60. One more,
        // 216001, is refused in the bad values below.
        OptionsResult window = ParseOptions(std::vector<std::string>{"--frames", std::to_string(n)});
        ASSERT_EQ(window.status, Status::Run) << n << ": " << window.error;
        EXPECT_FALSE(window.options.headless);
        EXPECT_EQ(window.options.frames, n);
    }
}

TEST(BackendOptions, HelpWinsAndListsEveryOptionWithItsDefault) {
    // The bad seed comes first, so parsing must not settle on its error before the later --help
    // has been seen.
    EXPECT_EQ(ParseOptions(std::vector<std::string>{"--seed", "x", "--help"}).status, Status::Help);
    EXPECT_EQ(ParseOptions(std::vector<std::string>{"-h"}).status, Status::Help);
    std::string help = OptionsHelp();
    // This list is kept by hand: an option added to the parser needs its name added here to be
    // covered.
    for (const char* option :
         {"--help", "--content", "--data-dir", "--headless", "--drive", "--frames", "--seed", "--scene",
          "--clock", "--device", "--language", "--window", "--setting"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_NE(help.find("[" + DefaultContentDir() + "]"), std::string::npos);
    EXPECT_NE(help.find("[" + DefaultDataDir() + "]"), std::string::npos);
    EXPECT_NE(help.find("[desktop]"), std::string::npos);
    // Both sides read the locale of this same process, so the number matches whatever the
    // environment says.
    EXPECT_NE(help.find("[from the locale: " + std::to_string(Input::LanguageFromEnvironment()) + "]"),
              std::string::npos);
}

TEST(BackendOptions, BadValuesAreNamedErrors) {
    // Only a part of the message is compared, so its wording may change as long as the named
    // option or value stays in it.
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Several rows guard number reading: 1e999 overflows a double, 99999999999 does not fit 32
    // bits and must not wrap into range, and 0x600 must be taken neither as hexadecimal nor as a
    // window of zero width.
    const std::vector<Case> cases = {
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--seed"}, "--seed needs a value"},
        {{"--scene", "-2"}, "--scene"},
        {{"--scene", "1.5"}, "--scene"},
        {{"--clock", "noon"}, "--clock"},
        {{"--clock", "1e999"}, "--clock"},
        {{"--clock", "nan"}, "--clock"},
        {{"--clock", "1,5"}, "--clock"},
        {{"--device", "console"}, "--device"},
        {{"--language", "43"}, "--language"},
        {{"--language", "-1"}, "--language"},
        {{"--window", "800"}, "--window"},
        {{"--window", "0x600"}, "--window"},
        {{"--window", "800x"}, "--window"},
        {{"--window", "800x600x2"}, "--window"},
        {{"--window", "99999x600"}, "--window"},
        {{"--content", "/no/such/directory/here"}, "/no/such/directory/here"},
        {{"--data-dir="}, "--data-dir"},
        {{"--headless", "--frames", "-3"}, "--frames"},
        {{"--headless=yes"}, "--headless"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"level3"}, "level3"},
        {{"--drive", "script.jsonl"}, "--headless"},
        {{"--frames", "216001"}, "--frames"},
        {{"--headless", "--frames", "99999999999"}, "--frames"},
        {{"--headless", "--drive", "-", "--frames", "5"}, "--drive"},
        {{"--setting", "promoList"}, "--setting: expected NAME=VALUE"},
        {{"--setting", "=http://x"}, "--setting: expected NAME=VALUE"},
        {{"--setting"}, "--setting needs a value"},
    };
    for (const Case& c : cases) {
        // The checks in this loop do not stop the test, so the arguments are joined to show which
        // row failed.
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        OptionsResult r = ParseOptions(c.args);
        EXPECT_EQ(r.status, Status::Error) << joined;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << joined << "-> " << r.error;
    }
}

}  // namespace
