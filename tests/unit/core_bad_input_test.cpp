// Content files that carry bad input: numbers beyond a double or beyond the field they go into,
// nesting deeper than any honest file, counts that would allocate without end and texts that would
// become pictures of gigabytes. Each is a reported fault of its file; the game goes on at home.
#include "EngineFixture.h"
#include "platform/anim/AnimController.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Registry.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/TextRender.h"
#include "platform/services/GameSettings.h"

namespace {

// Feeds the loaders values just inside and just outside their limits and checks both the refusal
// and the words of the report. The scene tests write a scene file, start the engine on it and see
// whether that scene or home is current afterwards. Below them, the JSON reader and the field
// codecs are called directly, so each limit is also checked without an engine. The last tests
// cover the settings, sound, animation and scene list files, and then text measured by the
// renderer. Cases sit in tables, with the expected report as a fragment of the logged message.
std::string NestedChildren(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        // Each step opens an object and a list, so a depth of 20000 nests 40000 levels, far past
        // the limit of 256.
        open += R"({"name":"N","children":[)";
        close += "]}";
    }
    return open + close;
}

}  // namespace

// Gives each test a sound home scene at index 0, a Box template with a Lid child, and a listed
// scenes/bad.json at index 1 that the test itself writes.
class BadContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests provoke problems on purpose, so the log is kept quiet. TearDown undoes this
        // even when an ASSERT ends a test early, so later tests are not silenced.
        Log::SetQuiet(true);
        WriteFile("scenes/home.json", R"({"objects":[{"name":"Home"}]})");
        WriteFile("templates/Box.json", R"({"object":{"name":"Box","children":[{"name":"Lid"}]}})");
        WriteSceneList({"scenes/home.json", "scenes/bad.json"});
    }
    void TearDown() override {
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
};

TEST_F(BadContentTest, EachBadSceneIsReportedAndTheGameGoesOnAtHome) {
    struct Case {
        const char* what;
        std::string scene;
        const char* report;
    };
    const std::string label = R"({"objects":[{"name":"Title","components":[{"type":"Label","text":")" +
                              std::string(10000, 'W') + R"("}]}]})";
    // The numbers fail at different stages. 1e400 is beyond a double (about 1.8e308) and stops the
    // reading of the file; 1e12 and 1e300 are fine doubles but too large for the int or float
    // field they go into. 4294967296 is 2 to the 32nd, which would wrap to 0 if it were simply cut
    // to 32 bits.
    const Case cases[] = {
        {"1e400 in a field", R"({"objects":[{"name":"A","position":[1e400,0,0]}]})",
         "bad.json: bad value at objects[0].position[0]"},
        {"1e400 in a component's field",
         R"({"objects":[{"name":"A","components":[{"type":"Counter","count":1e400}]}]})", "number overflow"},
        {"20000 nested children", R"({"objects":[)" + NestedChildren(20000) + "]}",
         "nested deeper than 256 levels"},
        {"pathCount 2e9",
         R"({"objects":[{"name":"Wall","components":[{"type":"PolygonCollider","pathCount":2000000000}]}]})",
         "bad.json: /Wall: PolygonCollider.pathCount: 2000000000 is out of range (1 to 64)"},
        {"a 10000-character label", label, "bad.json: /Title: Label.text: the text has 10000 bytes"},
        {"an int field given 1e12",
         R"({"objects":[{"name":"A","components":[{"type":"Counter","count":1e12}]}]})",
         "bad.json: /A: Counter.count: 1000000000000.0 is out of range"},
        {"an int field given a whole number beyond an int",
         R"({"objects":[{"name":"A","components":[{"type":"Counter","count":4294967296}]}]})",
         "bad.json: /A: Counter.count: 4294967296 is out of range"},
        {"an object's layer beyond an int", R"({"objects":[{"name":"A","layer":-3000000000}]})",
         "bad.json: /A: layer: -3000000000 is out of range"},
        {"a float field beyond a float", R"({"objects":[{"name":"A","rotation":1e300}]})",
         "bad.json: /A: rotation: 1e+300 is out of range for a float"},
        {"a name that is no text", R"({"objects":[{"name":7}]})", "name: expected a string"},
        {"a template set whose component is no text",
         R"({"objects":[{"template":"Box","set":[{"path":"Lid","component":5,"field":"x","value":1}]}]})",
         "bad.json: /Box: a set is"},
        {"a template set path of the 2147483648th sibling",
         R"({"objects":[{"template":"Box","set":[{"path":"Lid#2147483648","field":"name","value":"x"}]}]})",
         "bad.json: /Box/Lid#2147483648: the template has no such object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, a report left by an earlier case could satisfy this one, as several
        // share their wording.
        Log::Clear();
        WriteFile("scenes/bad.json", c.scene);
        // Starting still succeeds with a bad scene, because home loads in its place. The index
        // checked next tells the two outcomes apart.
        ASSERT_TRUE(engine->StartWithScene(1));
        EXPECT_EQ(engine->CurrentScene().index, 0);  // nothing of it was built: home instead
        EXPECT_TRUE(LoggedProblemContaining(c.report))
            << "first problem: " << (Log::Problems().empty() ? "none" : Log::Problems()[0].message);
        Frames(1);
    }
}

// The bounds are allowed, so honest content keeps working at its edges.
TEST_F(BadContentTest, ValuesAtTheBoundsLoad) {
    // Each value sits on its limit: the smallest int as layer, 64 paths of the 1 to 64 allowed,
    // the largest int as count, and a label of 4096 bytes.
    WriteFile("scenes/bad.json", R"({"objects":[{"name":"Wall","layer":-2147483648,
        "components":[{"type":"PolygonCollider","pathCount":64},{"type":"Counter","count":2147483647},
                      {"type":"Label","text":")" +
                                     std::string(4096, 'W') + R"("}]}]})");
    ASSERT_TRUE(engine->StartWithScene(1));
    // A refusal would show as index 0, the home scene, so index 1 proves that all four values were
    // accepted.
    EXPECT_EQ(engine->CurrentScene().index, 1) << (Log::Problems().empty() ? "" : Log::Problems()[0].message);
    EXPECT_EQ(engine->FindByPath("/Wall")->GetComponent<PolygonCollider>()->PathCount(), 64);
}

TEST(JsonFileTest, NestingIsRefusedBeyond256LevelsWhereverItIs) {
    struct Case {
        std::string text;
        bool ok;
    };
    // Builds n lists inside each other and closes them all: lists(3) is [[[]]].
    auto lists = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    // Objects and lists count alike. An object around 255 lists makes 256 levels and passes;
    // around 256 lists it makes 257 and is refused.
    const Case cases[] = {
        {lists(256), true},
        {lists(257), false},
        {R"({"a":)" + lists(255) + "}", true},
        {R"({"a":)" + lists(256) + "}", false},
        {R"({"a":")" + std::string(1000, '[') + R"("})", true},  // brackets in a text are letters
        {R"({"a":"\")" + lists(300) + R"("})", true},            // and an escaped quote does not end it
        {std::string(100000, '{'), false},                       // refused before the syntax is read
    };
    for (const Case& c : cases) {
        Json out;
        std::string error;
        EXPECT_EQ(JsonFile::Parse(c.text, out, error), c.ok) << c.text.substr(0, 40) << ": " << error;
        if (!c.ok) {
            EXPECT_NE(error.find("nested deeper than 256 levels at line 1"), std::string::npos) << error;
        }
    }
}

TEST(JsonFileTest, NumbersBeyondADoubleAreReportedWhereTheyStand) {
    Json out;
    std::string error;
    // The report gives the path to the value: second element of b inside a, counted from zero,
    // hence a.b[1].
    EXPECT_FALSE(JsonFile::Parse(R"({"a":{"b":[0,-1e400]}})", out, error));
    EXPECT_NE(error.find("a.b[1]"), std::string::npos) << error;
    // Large is not the same as out of range. 1e308 still fits a double, and 2 to the 64th is one
    // more than an unsigned 64-bit integer holds but is well within a double.
    EXPECT_TRUE(JsonFile::Parse(R"({"a":1e308,"b":18446744073709551616})", out, error)) << error;
}

TEST(RegistryCodecTest, IntegersOutOfTheirTypesRangeAreRefusedNotWrapped) {
    struct Case {
        const char* json;
        bool ok;
        // Wide enough for the int and the uint32_t tables alike, as 4294967295 does not fit an
        // int. It is read only when ok is true.
        long long value;
    };
    // What counts is the value, not how it is written: 3.0 is whole and becomes 3, while 3.5 is
    // refused rather than rounded. A quoted 7 is a string and is not converted.
    const Case ints[] = {
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648LL},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1e12", false, 0},
        {"3.0", true, 3},
        {"-2147483648.0", true, -2147483648LL},
        {"2147483648.0", false, 0},
        {"3.5", false, 0},
        {"18446744073709551615", false, 0},
        {"1e300", false, 0},
        {"\"7\"", false, 0},
    };
    for (const Case& c : ints) {
        // No accepted case yields -1, so finding it afterwards shows that the codec did not write
        // to the field.
        int v = -1;
        std::string error;
        EXPECT_EQ(Codec<int>::FromJson(v, Json::parse(c.json), ResolveContext::ByPath(), error), c.ok)
            << c.json;
        EXPECT_EQ(v, c.ok ? c.value : -1) << c.json;  // a refused value leaves the field as it was
    }
    // Cut to 32 bits, 4294967296 would become 0 and -1 would become 4294967295, both plausible
    // values. That is why they must be refused.
    const Case unsignedInts[] = {
        {"4294967295", true, 4294967295LL}, {"4294967296", false, 0}, {"-1", false, 0}};
    for (const Case& c : unsignedInts) {
        uint32_t v = 9;
        std::string error;
        EXPECT_EQ(Codec<uint32_t>::FromJson(v, Json::parse(c.json), ResolveContext::ByPath(), error), c.ok)
            << c.json;
        EXPECT_EQ(v, c.ok ? static_cast<uint32_t>(c.value) : 9u) << c.json;
    }
    float f = 0;
    std::string error;
    // The largest float is about 3.4028e38, so -1e39 lies beyond it on the negative side and
    // 3.4e38 just inside.
    EXPECT_FALSE(Codec<float>::FromJson(f, Json::parse("-1e39"), ResolveContext::ByPath(), error));
    EXPECT_TRUE(Codec<float>::FromJson(f, Json::parse("3.4e38"), ResolveContext::ByPath(), error)) << error;
}

// Every content file goes through the same reader, so every loader reports a number beyond a
// double as a fault of its file and goes on.
TEST_F(BadContentTest, OtherContentFilesReportANumberBeyondADouble) {
    std::filesystem::create_directories(contentDir / "anim");
    WriteFile("settings.json", R"({"store_url":"x","volume":1e400})");
    WriteFile("sounds.json", R"({"effects":{"tap":{"notes":[{"note":"C4","seconds":1e400}]}}})");
    WriteFile("anim/Door.json", R"({"states":[{"name":"Idle","length":1e400}]})");
    WriteFile("scenes.json", R"({"scenes":[{"name":"Home","file":"scenes/home.json","weight":-1e400}]})");

    // The loaders hand the fault back in different ways: settings and the scene list return false
    // and log it, sounds collect it in problems, and the animation loader returns null and fills
    // the error text.
    EXPECT_FALSE(GameSettings::Load(contentDir.string()));
    EXPECT_TRUE(LoggedProblemContaining("settings.json: bad value at volume"));

    SoundLibrary sounds = SoundLibrary::Load((contentDir / "sounds.json").string());
    ASSERT_EQ(sounds.problems.size(), 1u);
    EXPECT_NE(sounds.problems[0].find("bad value at effects.tap.notes[0].seconds"), std::string::npos)
        << sounds.problems[0];

    std::string error;
    EXPECT_EQ(AnimController::Load(contentDir.string(), "Door", error), nullptr);
    EXPECT_NE(error.find("anim/Door.json: bad value at states[0].length"), std::string::npos) << error;

    EXPECT_FALSE(engine->LoadSceneList());
    EXPECT_TRUE(LoggedProblemContaining("scenes.json: bad value at scenes[0].weight"));
}

// Text set by code is not bounded by the loader, so the renderer refuses a picture it cannot afford
// before allocating it, and says why.
TEST_F(BadContentTest, TextBeyondItsBoundsIsNotDrawnAndTheLogSaysWhy) {
    // An ordinary word must measure wider than zero first; otherwise the zero sizes below could
    // merely mean that no text can be measured at all.
    SDL_Point play = TextRender::Measure("Play", 36, false);
    EXPECT_GT(play.x, 0);
    struct Case {
        const char* what;
        std::string text;
        int pixelSize;
        int wrapWidth;
        const char* report;
    };
    // The first case is refused for its byte count, the others for their pixels. In the last,
    // wrapping at 1000 pixels holds the width down, so it is the height of the many 512-pixel
    // lines that grows too large.
    const Case cases[] = {
        {"10000 characters", std::string(10000, 'W'), 36, 0, "has 10000 bytes"},
        {"a line wider than any texture", std::string(2000, 'W'), 36, 0, "pixels"},
        {"wrapped lines that add up to too many pixels", std::string(4000, 'W'), 512, 1000, "pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        // A refused text measures as zero by zero, so the caller gets an empty size and the reason
        // goes to the log.
        SDL_Point size = TextRender::Measure(c.text, c.pixelSize, false, c.wrapWidth);
        EXPECT_EQ(size.x, 0);
        EXPECT_EQ(size.y, 0);
        EXPECT_TRUE(LoggedProblemContaining(c.report));
    }
}
