// The --autoplay switch: its options and their errors, and what each scene gets when it loads
// with the switch on (and that nothing is added without it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/Options.h"
#include "autopilot/AutoPress.h"
#include "autopilot/Autopilot.h"
#include "autopilot/Autoplay.h"
#include "platform/nav/Seeker.h"

namespace {

using Status = OptionsResult::Status;

// Replay is on by default even when autoplay is off, as the first case shows, so its value means
// something only together with autoplay.
TEST(AutopilotOptions, AutoplayIsOffByDefaultAndReplaysWhenOn) {
    struct Case {
        std::vector<std::string> args;
        bool autoplay, replay;
    };
    // The cases cover a value given as the next argument and after an equals sign, and the replay
    // option both before and after the switch it depends on.
    const Case cases[] = {
        {{}, false, true},
        {{"--autoplay"}, true, true},
        {{"--autoplay", "--headless"}, true, true},
        {{"--autoplay", "--autoplay-replay", "off"}, true, false},
        {{"--autoplay-replay=on", "--autoplay"}, true, true},
        {{"--headless", "--drive", "-", "--autoplay"}, true, true},
    };
    for (const Case& c : cases) {
        OptionsResult r = ParseOptions(c.args);
        // The error text is printed on failure, since a refused command line leaves no options
        // worth comparing.
        ASSERT_EQ(r.status, Status::Run) << r.error;
        EXPECT_EQ(r.options.autoplay, c.autoplay) << testing::PrintToString(c.args);
        EXPECT_EQ(r.options.autoplayReplay, c.replay) << testing::PrintToString(c.args);
    }
}

TEST(AutopilotOptions, BadAutoplayArgumentsAreNamedErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The last case can be judged only once all arguments are read: the same option standing
    // before --autoplay is accepted in the test above.
    const Case cases[] = {
        {{"--autoplay=yes"}, "--autoplay takes no value"},
        {{"--autoplay", "--autoplay-replay", "maybe"},
         "--autoplay-replay: expected on or off, got \"maybe\""},
        {{"--autoplay", "--autoplay-replay"}, "--autoplay-replay needs a value"},
        {{"--autoplay-replay", "off"}, "--autoplay-replay only works with --autoplay"},
    };
    for (const Case& c : cases) {
        OptionsResult r = ParseOptions(c.args);
        EXPECT_EQ(r.status, Status::Error) << testing::PrintToString(c.args);
        // The whole message is compared, so a change of wording has to be made here as well.
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_NE(OptionsHelp().find("--autoplay-replay on|off"), std::string::npos);
}

// Four empty scenes in the game's order: home, lobby, match, puzzle.
class AutoplayScenesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A scene's place in the list below is its index, so Load(2) brings up the match. The
        // scenes hold no objects, so whatever a test finds in them was added on loading.
        for (const char* name : {"home", "lobby", "match", "puzzle"})
            WriteFile(std::string("scenes/") + name + ".json",
                      std::string(R"({"name":")") + name + R"(","objects":[]})");
        WriteSceneList({"scenes/home.json", "scenes/lobby.json", "scenes/match.json", "scenes/puzzle.json"});
    }
    void TearDown() override {
        // The switch outlives a single test, so it is taken off here while the engine still
        // exists. This also runs where nothing was installed.
        Autoplay::Uninstall(*engine);
        EngineTest::TearDown();
    }
    void Load(int index) {
        engine->LoadScene(index);
        // The scene is checked after one frame has run, which gives the load time to take effect.
        Frames(1);
        ASSERT_EQ(engine->CurrentScene().index, index);
    }
};

TEST_F(AutoplayScenesTest, EachSceneGetsItsPartWhenItLoads) {
    // Installed before the first scene starts, so that the home scene is already covered. The
    // false turns off the replay press, which is checked in the match below.
    Autoplay::Install(*engine, {false});
    ASSERT_TRUE(Autoplay::IsInstalled());
    ASSERT_TRUE(engine->StartWithScene(0));
    struct Case {
        int scene;
        const char* method;
        float delay;
    };
    // The home scene was loaded by StartWithScene, so the loop loads just the lobby.
    for (Case c : {Case{0, "OnPlayClick", 1.5f}, Case{1, "OnStartClick", 2.5f}}) {
        SCOPED_TRACE(c.method);
        if (c.scene != 0) Load(c.scene);
        GameObject* o = engine->FindByPath("/Autoplay");
        ASSERT_NE(o, nullptr);
        AutoPress* press = o->GetComponent<AutoPress>();
        ASSERT_NE(press, nullptr);
        EXPECT_EQ(press->method, c.method);
        EXPECT_FLOAT_EQ(press->delay, c.delay);
        EXPECT_EQ(engine->FindByPath("/Autopilot"), nullptr);
    }
    Load(2);
    GameObject* pilot = engine->FindByPath("/Autopilot");
    ASSERT_NE(pilot, nullptr);
    ASSERT_NE(pilot->GetComponent<Autopilot>(), nullptr);
    EXPECT_FALSE(pilot->GetComponent<Autopilot>()->pressReplay);
    // The autopilot's object must carry a Seeker beside it.
    EXPECT_NE(pilot->GetComponent<Seeker>(), nullptr);
    // The press object of the lobby must not follow into the match.
    EXPECT_EQ(engine->FindByPath("/Autoplay"), nullptr);
    // The puzzle mode is played by hand.
    Load(3);
    EXPECT_EQ(engine->FindByPath("/Autoplay"), nullptr);
    EXPECT_EQ(engine->FindByPath("/Autopilot"), nullptr);
}

TEST_F(AutoplayScenesTest, WithoutTheSwitchNoSceneGetsAnything) {
    // Guards against a switch left on by an earlier test, which would make the checks below fail
    // for the wrong reason.
    ASSERT_FALSE(Autoplay::IsInstalled());
    ASSERT_TRUE(engine->StartWithScene(0));
    for (int scene = 0; scene < 4; ++scene) {
        if (scene != 0) Load(scene);
        EXPECT_EQ(engine->FindByPath("/Autoplay"), nullptr) << scene;
        EXPECT_EQ(engine->FindByPath("/Autopilot"), nullptr) << scene;
    }
    // Switched on and off again, the next scene is left alone too.
    Autoplay::Install(*engine, {});
    // Uninstalling must undo the hook on scene loading, so the match that follows gets no
    // autopilot.
    Autoplay::Uninstall(*engine);
    Load(2);
    EXPECT_EQ(engine->FindByPath("/Autopilot"), nullptr);
}

}  // namespace
