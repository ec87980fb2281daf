// The frame-time log that benchmarks read: one line per frame with the frame's number, the scene
// it ended in and its wall time in milliseconds; nothing at all while it is closed; a clear error
// for a file that cannot be written, from the option through the real game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/Options.h"
#include "platform/backend/FrameTimeLog.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace fs = std::filesystem;

namespace {

struct FrameLine {
    long frame = -1;
    int scene = -1;
    double ms = -1;
};

// Every line of a log, each required to be exactly three numbers.
std::vector<FrameLine> ReadFrameLines(const fs::path& file) {
    std::vector<FrameLine> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        FrameLine line;
        std::string rest;
        EXPECT_TRUE(fields >> line.frame >> line.scene >> line.ms) << "unreadable line: " << text;
        EXPECT_FALSE(fields >> rest) << "more than three fields: " << text;
        lines.push_back(line);
    }
    return lines;
}

class FrameTimesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("scenes/a.json", R"({"objects":[{"name":"InA"}]})");
        WriteFile("scenes/b.json", R"({"objects":[{"name":"InB"}]})");
        WriteSceneList({"scenes/a.json", "scenes/b.json"});
        logFile = contentDir / "frames.txt";
    }
    void TearDown() override {
        FrameTimeLog::Close();
        EngineTest::TearDown();
    }
    fs::path logFile;
};

TEST_F(FrameTimesTest, EveryFrameIsOneLineCountedToTheSceneItEndsIn) {
    ASSERT_TRUE(engine->StartWithScene(0));
    HeadlessBackend backend(*engine, {});
    ASSERT_TRUE(FrameTimeLog::Open(logFile.string()));
    backend.RunFrames(3);
    engine->LoadScene(1);  // takes effect at the end of the next frame, which is the one that loads it
    backend.RunFrames(2);
    FrameTimeLog::Close();

    std::vector<FrameLine> lines = ReadFrameLines(logFile);
    ASSERT_EQ(lines.size(), 5u);
    const int wantScene[] = {0, 0, 0, 1, 1};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].frame, static_cast<long>(i));
        EXPECT_EQ(lines[i].scene, wantScene[i]) << "frame " << i;
        EXPECT_TRUE(std::isfinite(lines[i].ms) && lines[i].ms >= 0) << "frame " << i << ": " << lines[i].ms;
    }
}

TEST_F(FrameTimesTest, EachLineIsOnDiskAsItsFrameEnds) {
    ASSERT_TRUE(engine->StartWithScene(0));
    HeadlessBackend backend(*engine, {});
    ASSERT_TRUE(FrameTimeLog::Open(logFile.string()));
    backend.RunFrame();
    // Still open: a reader on a pipe must see the first frame without waiting for the run to end.
    EXPECT_EQ(ReadFrameLines(logFile).size(), 1u);
    backend.RunFrame();
    EXPECT_EQ(ReadFrameLines(logFile).size(), 2u);
}

TEST_F(FrameTimesTest, ClosedItWritesNothingAndReopeningStartsAgain) {
    ASSERT_TRUE(engine->StartWithScene(0));
    HeadlessBackend backend(*engine, {});
    ASSERT_TRUE(FrameTimeLog::Open(logFile.string()));
    backend.RunFrames(4);
    FrameTimeLog::Close();
    EXPECT_FALSE(FrameTimeLog::IsOpen());
    backend.RunFrames(3);
    EXPECT_EQ(ReadFrameLines(logFile).size(), 4u);

    ASSERT_TRUE(FrameTimeLog::Open(logFile.string()));  // a new log replaces the old one
    backend.RunFrames(2);
    std::vector<FrameLine> lines = ReadFrameLines(logFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].frame, 0);
}

TEST_F(FrameTimesTest, AFileThatCannotBeWrittenIsALoggedError) {
    std::string path = (contentDir / "no-such-dir" / "frames.txt").string();
    EXPECT_FALSE(FrameTimeLog::Open(path));
    EXPECT_FALSE(FrameTimeLog::IsOpen());
    EXPECT_TRUE(LoggedProblemContaining(path));
}

TEST(FrameTimesOption, ReadInEveryModeAndAnEmptyOrMissingFileRefused) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string file;
    };
    const Case cases[] = {
        {{"--frame-times", "/tmp/f.txt"}, true, "/tmp/f.txt"},  // in a window
        {{"--headless", "--frame-times=/tmp/g.txt"}, true, "/tmp/g.txt"},
        {{"--headless", "--drive", "-", "--frame-times", "/dev/fd/3"}, true, "/dev/fd/3"},
        {{"--headless", "--frames", "2", "--frame-times", "f"}, true, "f"},
        {{"--headless"}, true, ""},  // off unless asked for
        {{"--frame-times="}, false, ""},
        {{"--frame-times"}, false, ""},
    };
    for (const Case& c : cases) {
        OptionsResult r = ParseOptions(c.args);
        std::string shown = c.args.back();
        if (!c.ok) {
            EXPECT_EQ(r.status, OptionsResult::Status::Error) << shown;
            EXPECT_NE(r.error.find("--frame-times"), std::string::npos) << r.error;
            continue;
        }
        ASSERT_EQ(r.status, OptionsResult::Status::Run) << shown << ": " << r.error;
        EXPECT_EQ(r.options.frameTimesFile, c.file) << shown;
    }
    EXPECT_NE(OptionsHelp().find("--frame-times FILE"), std::string::npos);
}

// Through the real game: the log a benchmark reads, and the refusal of a file it cannot write.
TEST(FrameTimesGame, TheGameWritesOneLinePerFrameOrRefusesToStart) {
    fs::path dir = fs::path(::testing::TempDir()) / ("frame-times-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto run = [&](const std::string& file) {
        std::string command = std::string(TRICKSTERS_BINARY) + " --headless --frames 3 --data-dir " +
                              (dir / "data").string() + " --frame-times " + file + " 2>" +
                              (dir / "stderr.txt").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    ASSERT_EQ(run((dir / "frames.txt").string()), 0);
    std::vector<FrameLine> lines = ReadFrameLines(dir / "frames.txt");
    ASSERT_EQ(lines.size(), 3u);
    for (const FrameLine& line : lines) EXPECT_EQ(line.scene, 0);  // the home scene, where a run starts
    EXPECT_EQ(lines.back().frame, 2);

    std::string unwritable = (dir / "missing" / "frames.txt").string();
    EXPECT_NE(run(unwritable), 0);
    std::ifstream err(dir / "stderr.txt");
    std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("--frame-times: cannot write " + unwritable), std::string::npos) << said;
    fs::remove_all(dir);
}

}  // namespace
