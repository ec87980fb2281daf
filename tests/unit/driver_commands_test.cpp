// The driver's commands against the real input layer, store and backend: what a tap, a drag or a key
// looks like to the game frame by frame, the raw store with the accessors' defaults, the hash, and
// the seams later subsystems plug into.
#include <filesystem>

#include "app/Prefs.h"
#include "driver_fixture.h"
#include "platform/automation/DriverSeams.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"

namespace {

// What the input layer showed each frame: presses, releases, the held pointer's position, keys.
std::vector<std::string> seen;

// Writes one entry for each input event it sees, ending in "@" and the frame number. The tests
// compare the whole list, so the order of the checks in OnUpdate is part of what they expect: a
// press comes before the held position of the same frame.
class DriverInputProbe : public Component {
public:
    void OnUpdate() override {
        std::string f = "@" + std::to_string(Time::frame);
        if (Input::GetMouseButtonDown(0)) seen.push_back("down" + f);
        if (Input::GetMouseButton(0)) {
            // The casts cut off fractions, which keeps the entries short. The tests use points
            // that fall on whole pixels.
            Vec2 p = Input::MousePosition();
            seen.push_back("held " + std::to_string(static_cast<int>(p.x)) + "," +
                           std::to_string(static_cast<int>(p.y)) + f);
        }
        if (Input::GetMouseButtonUp(0)) seen.push_back("up" + f);
        if (Input::GetKeyDown("Space")) seen.push_back("space" + f);
        if (Input::GetKeyUp("Space")) seen.push_back("space up" + f);
        if (!Input::TextThisFrame().empty()) seen.push_back("text " + Input::TextThisFrame() + f);
        // An axis at rest reads 0 and is left out, otherwise each frame would add an entry.
        if (float w = Input::GetAxis("Mouse ScrollWheel"); w != 0)
            seen.push_back("wheel " + std::to_string(static_cast<int>(w)) + f);
    }
};

}  // namespace

// Registers the type under the name that the scene text in SetUp uses. It has no fields of its own
// to set or read.
DECLARE_COMPONENT(DriverInputProbe) {
    t.Base<Component>();
}

class DriverCommandsTest : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        // The list is a variable of the file, not of the fixture, so entries from an earlier test
        // in the same process would still be in it.
        seen.clear();
        dataDir = contentDir.string() + "-data";
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(Store::Open(dataDir));
        StartScene(R"([
          {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
          {"name": "Probe", "components": [{"type": "DriverInputProbe"}]}
        ])");
        Do(R"({"cmd":"frames","n":1})");  // the probe has had its first frame
        // Drops whatever that first frame recorded. Time::frame is now 1, which is why the first
        // frame a test runs shows up as "@2".
        seen.clear();
    }
    void TearDown() override {
        Store::Close();
        std::filesystem::remove_all(dataDir);
        DriverTest::TearDown();
    }
    std::string dataDir;
};

TEST_F(DriverCommandsTest, TapHoldsOneFrameAndSaysHowManyRan) {
    // Without "s" the press lasts one frame and the release takes the next: frames 2 and 3, so 2
    // in all.
    EXPECT_EQ(Do(R"({"cmd":"tap","x":100,"y":200})")["frames"], 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"down@2", "held 100,200@2", "up@3"}));
    seen.clear();
    // 0.05 s is 3 frames at 60 a second. The pointer is held in frames 4, 5 and 6 and released in
    // 7, which makes 4.
    EXPECT_EQ(Do(R"({"cmd":"tap","x":5,"y":6,"s":0.05})")["frames"], 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"down@4", "held 5,6@4", "held 5,6@5", "held 5,6@6", "up@7"}));
}

TEST_F(DriverCommandsTest, DragMovesEveryFrameFromStartToEnd) {
    // One frame presses at the start, 3 frames (0.05 s) move by a third of the way each, here 100
    // pixels on both axes, and one releases: 1 + 3 + 1 = 5. The end point is reached while still
    // held, so the game sees it before the release.
    EXPECT_EQ(Do(R"({"cmd":"drag","from":[0,100],"to":[300,400],"s":0.05})")["frames"], 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"down@2", "held 0,100@2", "held 100,200@3", "held 200,300@4",
                                              "held 300,400@5", "up@6"}));
}

TEST_F(DriverCommandsTest, WorldPointsGoThroughTheMainCamera) {
    // the camera sits at the origin showing 10.8 units over 1080 pixels
    Json a = Do(R"({"cmd":"pointer","action":"down","x":-2,"y":1.5,"space":"world"})");
    // 1080 pixels over 10.8 units make 100 pixels a unit. With the origin at pixel 960,540 the
    // point is 960 - 200 = 760 and 540 - 150 = 390: world y grows upwards, screen y downwards.
    EXPECT_EQ(a["screen"], Json::parse("[760, 390]"));
    Do(R"({"cmd":"frames","n":1})");
    EXPECT_EQ(seen, (std::vector<std::string>{"down@2", "held 760,390@2"}));
    EXPECT_NE(Error(R"({"cmd":"pointer","action":"press","x":1,"y":1})").find("action"), std::string::npos);
}

TEST_F(DriverCommandsTest, KeysTextAndWheelAreQueuedForTheNextFrame) {
    // With an action given, the command runs no frame, so its answer has no "frames". The name is
    // accepted in lower case and reaches the game as "Space".
    EXPECT_EQ(Do(R"({"cmd":"key","key":"space","action":"down"})"), Json::parse(R"({"ok":true})"));
    Do(R"({"cmd":"text","value":"paris"})");
    Do(R"({"cmd":"wheel","delta":3})");
    // Nothing has arrived yet: all three inputs wait for the next frame and then show up together
    // in frame 2.
    EXPECT_TRUE(seen.empty());
    Do(R"({"cmd":"frames","n":1})");
    Do(R"({"cmd":"key","key":"Space","action":"up"})");
    Do(R"({"cmd":"frames","n":1})");
    // Without an action the key is pressed and released in two frames that the command runs
    // itself, here 4 and 5.
    EXPECT_EQ(Do(R"({"cmd":"key","key":"Space"})")["frames"], 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"space@2", "text paris@2", "wheel 3@2", "space up@3", "space@4",
                                              "space up@5"}));
    EXPECT_NE(Error(R"({"cmd":"key","key":"F1"})").find("unknown key"), std::string::npos);
}

TEST_F(DriverCommandsTest, PauseAndResumeReachTheApplicationState) {
    Do(R"({"cmd":"pause"})");
    Do(R"({"cmd":"frames","n":1})");
    // Reads the flag through the static holder Input, once a frame has followed the command.
    EXPECT_EQ(Value(R"({"cmd":"get","target":{"static":"Input"},"field":"isPaused"})"), true);
    Do(R"({"cmd":"resume"})");
    Do(R"({"cmd":"frames","n":1})");
    EXPECT_EQ(Value(R"({"cmd":"get","target":{"static":"Input"},"field":"isPaused"})"), false);
}

TEST_F(DriverCommandsTest, PrefsReadTheRawStoreWithTheAccessorsDefaults) {
    // absent: an accessor key answers its default, any other key null; "type" says how it is stored
    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"num_keys"})"), Json::parse(R"({"ok":true,"value":3,"type":null})"));
    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"player_speed"})")["value"], 1.0);
    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"stranger"})"),
              Json::parse(R"({"ok":true,"value":null,"type":null})"));

    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"num_keys","set":7})"),
              Json::parse(R"({"ok":true,"value":7,"type":"int"})"));
    // The command and the game's own accessor work on the same stored value.
    EXPECT_EQ(Prefs::GetNumKeys(), 7);
    // 1.1 is stored as a float, and a float simply widened to double would print as 1.10000002384.
    // Comparing the dumped text shows that the answer is written the short way.
    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"speed","set":1.1})")["value"].dump(), "1.1");
    EXPECT_EQ(Store::TypeOf("speed"), StoredType::Float);
    // an integer stored as a float when asked to
    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"f","set":2,"type":"float"})")["type"], "float");
    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"name","set":"Red"})")["value"], "Red");
    // read as another type, as the game would: the accessor's default, or null
    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"name","type":"int"})")["value"], nullptr);

    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"num_keys","delete":true})"), Json::parse(R"({"ok":true})"));
    EXPECT_EQ(Do(R"({"cmd":"prefs","key":"num_keys","type":"int"})")["value"], 3);
    // The default in the answer above is only reported. Asking for a missing key does not write it
    // to the store.
    EXPECT_FALSE(Store::HasKey("num_keys"));
    EXPECT_NE(Error(R"({"cmd":"prefs","key":"num_keys","set":"many","type":"int"})").find("whole number"),
              std::string::npos);
}

TEST_F(DriverCommandsTest, ClockMovesWithoutGameTimePassing) {
    // Setting or advancing the clock runs no frame, but game time does move the clock: 1700000000
    // - 3600 = 1699996400, and 2 s of frames bring it to 1699996402.
    long frame = Time::frame;
    EXPECT_EQ(Do(R"({"cmd":"clock","set":1700000000})")["now"], 1700000000.0);
    EXPECT_EQ(Do(R"({"cmd":"clock","advance":-3600})")["now"], 1699996400.0);
    EXPECT_EQ(Time::frame, frame);
    Do(R"({"cmd":"seconds","s":2})");
    EXPECT_EQ(Do(R"({"cmd":"clock"})")["now"], 1699996402.0);
    // The clock is set through static calls, so it would stay fixed for later tests in the same
    // process.
    WallClock::UseRealClock();
}

TEST_F(DriverCommandsTest, HashFollowsFieldsAndGameTime) {
    std::string first = Do(R"({"cmd":"hash"})")["hash"];
    EXPECT_EQ(first.size(), 16u);
    // Asking twice gives the same text, so the command itself changes nothing that the hash
    // covers.
    EXPECT_EQ(Do(R"({"cmd":"hash"})")["hash"], first);
    Do(R"({"cmd":"set","target":"Camera","field":"orthographicSize","value":6})");
    std::string moved = Do(R"({"cmd":"hash"})")["hash"];
    EXPECT_NE(moved, first);
    // 5.4 is the size the camera started with. The first hash comes back, so it depends on the
    // present values and not on how often they were set.
    Do(R"({"cmd":"set","target":"Camera","field":"orthographicSize","value":5.4})");
    EXPECT_EQ(Do(R"({"cmd":"hash"})")["hash"], first);
    // No field is set here, yet a single frame changes the hash, because game time is part of it.
    Do(R"({"cmd":"frames","n":1})");
    EXPECT_NE(Do(R"({"cmd":"hash"})")["hash"], first);
}

TEST_F(DriverCommandsTest, SubsystemsPlugInByName) {
    // Registering null under a name takes the entry away. The name stays known, but the command
    // answers that it is not available yet.
    Driver::RegisterLog("events", nullptr);  // without its subsystem, a log is not available
    EXPECT_EQ(Error(R"({"cmd":"events"})"), "'events' is not available yet");
    Driver::RegisterLog("events", [] { return Json::array({{{"frame", 1}, {"name", "level_start"}}}); });
    EXPECT_EQ(Do(R"({"cmd":"events"})"),
              Json::parse(R"({"ok":true,"events":[{"frame":1,"name":"level_start"}]})"));
    Driver::RegisterLog("events", nullptr);
    EXPECT_EQ(Error(R"({"cmd":"events"})"), "'events' is not available yet");

    // a registered command runs frames through the driver, which stops when the game quits
    int pending = 3;
    // The condition counts down from 3 and is asked after each frame, so it holds after the third
    // and RunFrames returns 3, far below its limit of 600. The handler ignores the "wait" it is
    // given.
    Driver::RegisterCommand("net", [&pending](Driver& d, const Json&) {
        long ran = d.RunFrames(600, [&pending] { return --pending == 0; });
        return Json{{"ok", true}, {"frames", ran}};
    });
    EXPECT_EQ(Do(R"({"cmd":"net","wait":10})")["frames"], 3);
    // The handler keeps a reference to the local pending, so it must be gone before this test
    // returns.
    Driver::RegisterCommand("net", nullptr);

    // The function is called for each object found and may add to its entry. It writes only for
    // Probe, so the camera's entry must come back without "text".
    Driver::RegisterFindDetail("text", [](const GameObject& o, Json& entry) {
        if (o.name == "Probe") entry["text"] = "hello";
    });
    Json found = Do(R"({"cmd":"find","tag":"MainCamera"})")["objects"];
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].contains("text"));
    EXPECT_EQ(Do(R"({"cmd":"find","name":"Probe"})")["objects"][0]["text"], "hello");
    Driver::RegisterFindDetail("text", nullptr);
    // Registrations are made on the class and outlive this test's driver. The test takes its own
    // away and then runs the installer, so later tests do not meet the gaps.
    InstallDriverSeams();
}

TEST_F(DriverCommandsTest, ErrorsAreTheLoggedProblemsWithTheirFrame) {
    // Quiet does not keep the warning out of the recorded problems, as the answer below shows.
    Log::SetQuiet(true);
    Log::Warn("the tile is off the board");
    Log::SetQuiet(false);
    Json errors = Do(R"({"cmd":"errors"})")["errors"];
    ASSERT_FALSE(errors.empty());
    // Only the last entry is compared, as earlier problems may be in the list too. The frame is 1
    // because SetUp ran a single frame.
    EXPECT_EQ(errors.back(),
              Json::parse(R"({"frame":1,"level":"warning","message":"the tile is off the board"})"));
}
