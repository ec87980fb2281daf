// Parsed content is kept across loads: an edited file is read afresh, never served from what was
// parsed before, and a broken file is reported on every load that needs it.
#include "EngineFixture.h"
#include "platform/core/SceneLoader.h"

namespace {
class ContentCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("scenes/home.json", R"({"objects":[{"name":"Home"}]})");
        WriteSceneList({"scenes/home.json", "scenes/s.json"});
        ASSERT_TRUE(engine->StartWithScene(0));  // also sets the parsing of the other files going
    }
    // Loads scene 1 at the end of a frame; true when it is the current scene afterwards.
    bool LoadSceneOne() {
        engine->LoadScene(1);
        Frames(1);
        return engine->CurrentScene().index == 1;
    }
    std::string NameOfFirstRoot() { return engine->CurrentScene().roots.at(0)->name; }
};
}  // namespace

// Each edit keeps the file's length, so only its content tells the versions apart.
TEST_F(ContentCacheTest, AnEditedSceneOrTemplateIsReadAfresh) {
    struct Case {
        const char* file;
        const char* first;
        const char* edited;
    };
    const Case cases[] = {
        {"scenes/s.json", R"({"objects":[{"name":"Alpha"}]})", R"({"objects":[{"name":"Omega"}]})"},
        {"templates/T.json", R"({"object":{"name":"Alpha"}})", R"({"object":{"name":"Omega"}})"},
    };
    for (const Case& c : cases) {
        WriteFile("scenes/s.json", R"({"objects":[{"template":"T"}]})");
        WriteFile("templates/T.json", R"({"object":{"name":"Alpha"}})");
        WriteFile(c.file, c.first);
        ASSERT_TRUE(LoadSceneOne()) << c.file;
        EXPECT_EQ(NameOfFirstRoot(), "Alpha") << c.file;
        WriteFile(c.file, c.edited);
        ASSERT_TRUE(LoadSceneOne()) << c.file;
        EXPECT_EQ(NameOfFirstRoot(), "Omega") << c.file;
        GameObject* instance = engine->Instantiate("T");
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->name, std::string(c.file) == "templates/T.json" ? "Omega" : "Alpha") << c.file;
    }
}

TEST_F(ContentCacheTest, ABrokenFileIsReportedOnEveryLoadAndNeverReplacedByItsOldVersion) {
    Log::SetQuiet(true);
    struct Case {
        const char* file;
        const char* broken;
        const char* report;
    };
    const Case cases[] = {
        {"scenes/s.json", R"({"objects":[{"name":"A",}]})", "s.json: syntax error at line 1"},
        {"templates/T.json", R"({"object":{"name":"A","name":"B"}})",
         "templates/T.json: duplicate key \"name\""},
        {"templates/T.json", R"({"thing":{}})", "a template file holds {\"object\": {...}}"},
    };
    for (const Case& c : cases) {
        WriteFile("templates/T.json", R"({"object":{"name":"Good"}})");
        WriteFile("scenes/s.json", R"({"objects":[{"template":"T"}]})");
        ASSERT_TRUE(LoadSceneOne()) << c.broken;  // the good version is parsed and kept
        engine->LoadScene(0);
        Frames(1);
        WriteFile(c.file, c.broken);
        for (int attempt = 0; attempt < 2; ++attempt) {
            Log::Clear();
            EXPECT_FALSE(LoadSceneOne()) << c.broken << ", load " << attempt;
            EXPECT_TRUE(LoggedProblemContaining(c.report)) << c.broken << ", load " << attempt;
        }
    }
    Log::SetQuiet(false);
}
