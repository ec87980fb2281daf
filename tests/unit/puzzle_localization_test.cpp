// The puzzle mode's text table: the language file reader on small files of our own, GetContent, the
// first-start language choice from the device language, the fallback to English, the language menu,
// and the shipped English and Simplified Chinese files. A real settings store and a real engine.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <set>

#include "EngineFixture.h"
#include "app/Prefs.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/Label.h"
#include "puzzle/LanguageFile.h"
#include "puzzle/LanguageItem.h"
#include "puzzle/Localization.h"

namespace fs = std::filesystem;

namespace {

// Each problem of the log that names `part`, so a test can count them.
int ProblemsNaming(const std::string& part) {
    int count = 0;
    for (const LogEntry& entry : Log::Problems())
        if (entry.message.find(part) != std::string::npos) ++count;
    return count;
}

TextTable ReadText(const std::string& text, const std::string& source = "fixture.txt") {
    TextTable table;
    LanguageFile::Read(text, source, table);
    return table;
}

class PuzzleLocalization : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        fs::create_directories(contentDir / "lang");
        dataDir = (fs::path(testing::TempDir()) / ("lang-data-" + std::to_string(getpid()))).string();
        fs::remove_all(dataDir);
        ASSERT_TRUE(Store::Open(dataDir));
        Localization::textContents.reset();  // each test is a fresh process as far as the table goes
        WriteFile("lang/10.txt", "win_title^You got it!\nlan_en^English\nlan_zh_hans^简体中文\n");
        WriteFile("lang/40.txt", "win_title^答对啦！\nlan_en^English\nlan_zh_hans^简体中文\n");
        WriteFile("lang/keys.txt", "lan_en\n\n  lan_zh_hans  \n");
    }
    void TearDown() override {
        Localization::textContents.reset();
        Input::SetSystemLanguage(Input::LanguageFromEnvironment());
        Store::Close();
        fs::remove_all(dataDir);
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    static LangConfigs EnglishAndChinese() { return {{{"lang/10.txt", 10}, {"lang/40.txt", 40}}}; }

    std::string dataDir;
};

TEST(PuzzleLanguageFile, ReadsKeysAndTextsAsTheLineStandsAfterItsTrim) {
    TextTable table = ReadText(
        "  plain^text  \n"
        "spaced ^ text\n"
        "a^b^c\n"
        "   \n"
        "\n"
        "\tlevel_1^What is it?^Look closer.^It was the cat!\t\n");
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table["plain"], "text");
    EXPECT_EQ(table["spaced "], " text");  // spaces next to the ^ stay
    EXPECT_EQ(table["a"], "b^c");
    EXPECT_EQ(table["level_1"], "What is it?^Look closer.^It was the cat!");
}

// Files saved by other editors: a byte order mark, Windows and old Mac line ends. Each reads as if
// saved plainly, and the log says what it found so the file can be mended.
TEST(PuzzleLanguageFile, ReadsPastByteOrderMarkAndCrLineEnds) {
    Log::Clear();
    Log::SetQuiet(true);
    TextTable table = ReadText(
        "\xEF\xBB\xBF"
        "first^one\r\nsecond^two\r\nthird^three\rfourth^four",
        "crlf.txt");
    EXPECT_EQ(table["first"], "one");  // not "\xEF\xBB\xBF" "first"
    EXPECT_EQ(table["second"], "two");
    EXPECT_EQ(table["third"], "three");
    EXPECT_EQ(table["fourth"], "four");
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(ProblemsNaming("crlf.txt:1: byte order mark"), 1);
    EXPECT_EQ(ProblemsNaming("crlf.txt:1: CR line ends"), 1);  // once per file, not per line
    Log::SetQuiet(false);
}

TEST(PuzzleLanguageFile, ReportsBrokenLinesWithFileAndLineAndKeepsTheRest) {
    Log::Clear();
    Log::SetQuiet(true);
    TextTable table;
    bool clean = LanguageFile::Read(
        "good^yes\n"       // 1
        "no caret here\n"  // 2
        "good^again\n"     // 3: duplicate
        "^no key\n"        // 4
        "empty^\n"         // 5
        "last^fine\n",     // 6
        "broken.txt", table);
    EXPECT_FALSE(clean);
    EXPECT_EQ(table["good"], "yes");  // the first entry of a key stays
    EXPECT_EQ(table["last"], "fine");
    ASSERT_TRUE(table.contains("empty"));
    EXPECT_EQ(table["empty"], "");
    EXPECT_FALSE(table.contains(""));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(ProblemsNaming("broken.txt:2: no '^'"), 1);
    EXPECT_EQ(ProblemsNaming("broken.txt:3: key \"good\" already given on line 1"), 1);
    EXPECT_EQ(ProblemsNaming("broken.txt:4: empty key"), 1);
    EXPECT_EQ(ProblemsNaming("broken.txt:5: key \"empty\" has an empty text"), 1);
    EXPECT_EQ(ProblemsNaming("broken.txt:6"), 0);
    Log::SetQuiet(false);
}

TEST(PuzzleLanguageFile, GetLinesDropsEmptyLinesAndTrims) {
    Log::SetQuiet(true);
    EXPECT_EQ(LanguageFile::GetLines("\xEF\xBB\xBF"
                                     "one\r\n\r\n  two \n \t \nthree",
                                     "keys.txt"),
              (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(LanguageFile::GetLines("", "keys.txt").empty());
    Log::SetQuiet(false);
}

TEST_F(PuzzleLocalization, GetContentReturnsTheCaretSeparatedPart) {
    WriteFile("lang/10.txt", "a^b^c\nlevel_1^question^^explanation\ncaption^Just one\n");
    Localization::Start({{{"lang/10.txt", 10}}}, contentDir.string());
    EXPECT_EQ(Localization::GetContent("a", 0), "b");
    EXPECT_EQ(Localization::GetContent("a", 1), "c");
    EXPECT_EQ(Localization::GetContent("level_1", 0), "question");
    EXPECT_EQ(Localization::GetContent("level_1", 1), "");  // an empty tip keeps its place
    EXPECT_EQ(Localization::GetContent("level_1", 2), "explanation");
    EXPECT_EQ(Localization::GetContent("caption", 0), "Just one");
    EXPECT_EQ(Localization::GetText("a"), "b^c");
}

// A missing key or part is a content fault: the label stays empty and the log names the key, but
// the level still plays.
TEST_F(PuzzleLocalization, GetContentOfMissingKeyOrPartIsEmptyAndLogged) {
    WriteFile("lang/10.txt", "a^b^c\n");
    Localization::Start({{{"lang/10.txt", 10}}}, contentDir.string());
    Log::Clear();
    EXPECT_EQ(Localization::GetContent("level_99", 0), "");
    EXPECT_EQ(ProblemsNaming("no text for key \"level_99\""), 1);
    EXPECT_EQ(Localization::GetContent("a", 2), "");
    EXPECT_EQ(Localization::GetContent("a", -1), "");
    EXPECT_EQ(ProblemsNaming("key \"a\" has no part"), 2);
    EXPECT_EQ(Localization::GetText("menu_music"), "");
    EXPECT_EQ(ProblemsNaming("\"menu_music\""), 1);
}

TEST_F(PuzzleLocalization, FirstStartTakesTheDeviceLanguageWhenAFileHasIt) {
    struct Case {
        const char* what;
        int deviceLanguage;
        int stored;
    };
    const Case cases[] = {
        {"Chinese Simplified has a file", 40, 40},
        {"English has a file", 10, 10},
        {"French has none", 14, 10},
        {"plain Chinese is not Chinese Simplified", 6, 10},
        {"Chinese Traditional has none", 41, 10},
        {"unknown", 42, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store::DeleteKey("chose_language");
        Store::DeleteKey("current_lang");
        Localization::textContents.reset();
        Input::SetSystemLanguage(c.deviceLanguage);
        Localization::Start(EnglishAndChinese(), contentDir.string());
        EXPECT_EQ(Prefs::GetCurrentLang(), c.stored);
        EXPECT_TRUE(Prefs::GetChoseLanguage());
        EXPECT_EQ(Localization::LoadedLanguage(), c.stored);
        EXPECT_EQ(Localization::GetText("win_title"), c.stored == 40 ? "答对啦！" : "You got it!");
    }
}

TEST_F(PuzzleLocalization, LaterStartsKeepTheStoredLanguageWhateverTheDevice) {
    Input::SetSystemLanguage(40);
    Localization::Start(EnglishAndChinese(), contentDir.string());
    ASSERT_EQ(Prefs::GetCurrentLang(), 40);
    Input::SetSystemLanguage(10);  // the player changed the phone's language since
    Localization::textContents.reset();
    Localization::Start(EnglishAndChinese(), contentDir.string());
    EXPECT_EQ(Prefs::GetCurrentLang(), 40);
    EXPECT_EQ(Localization::GetText("win_title"), "答对啦！");
}

// Ordinary scene loads leave the table alone: a file changed on disk shows only after a change of
// language, not at the next level.
TEST_F(PuzzleLocalization, TableIsBuiltOncePerProcess) {
    Input::SetSystemLanguage(10);
    Localization::Start(EnglishAndChinese(), contentDir.string());
    WriteFile("lang/10.txt", "win_title^Changed\n");
    Localization::Start(EnglishAndChinese(), contentDir.string());
    EXPECT_EQ(Localization::GetText("win_title"), "You got it!");
    Localization::UpdateLanguage();
    EXPECT_EQ(Localization::GetText("win_title"), "Changed");
}

TEST_F(PuzzleLocalization, StoredLanguageWithoutFileReadsEnglish) {
    Prefs::SetChoseLanguage(true);
    Prefs::SetCurrentLang(14);  // French, from a build that had it
    Log::Clear();
    Localization::Start(EnglishAndChinese(), contentDir.string());
    EXPECT_EQ(Localization::LoadedLanguage(), 10);
    EXPECT_EQ(Localization::GetText("win_title"), "You got it!");
    EXPECT_EQ(ProblemsNaming("no file for the stored language 14"), 1);
}

TEST_F(PuzzleLocalization, MissingLanguageFileIsLoggedAndLeavesAnEmptyTable) {
    Input::SetSystemLanguage(40);
    fs::remove(contentDir / "lang/40.txt");
    Log::Clear();
    Localization::Start(EnglishAndChinese(), contentDir.string());
    EXPECT_EQ(ProblemsNaming("cannot read"), 1);
    EXPECT_EQ(ProblemsNaming("40.txt"), 1);
    ASSERT_TRUE(Localization::textContents.has_value());
    EXPECT_TRUE(Localization::textContents->empty());
    EXPECT_EQ(Localization::GetContent("win_title", 0), "");
}

TEST_F(PuzzleLocalization, MenuShowsCaptionsMarksTheStoredLanguageAndSwitchesOnClick) {
    WriteFile("scenes/puzzle.json", R"({"objects":[{"name":"Menu"}]})");
    WriteSceneList({"scenes/puzzle.json"});
    ASSERT_TRUE(engine->StartWithScene(0));
    Input::SetSystemLanguage(10);
    Localization::Start(EnglishAndChinese(), contentDir.string());

    const Color gold{0.96f, 0.72f, 0.18f, 1};
    std::vector<Handle<LanguageItem>> items;
    for (int i = 0; i < 2; ++i) {
        GameObject* entry = engine->CreateObject("Entry" + std::to_string(i));
        LanguageItem* item = entry->AddComponent<LanguageItem>();
        item->text = entry->AddComponent<Label>();
        item->selectedColor = gold;
        items.emplace_back(item);
    }
    Localization::FillLanguageMenu(items, {10, 40}, "lang/keys.txt");
    EXPECT_EQ(items[0]->text->text, "English");
    EXPECT_EQ(items[1]->text->text, "简体中文");
    EXPECT_EQ(items[0]->language, 10);
    EXPECT_EQ(items[1]->language, 40);
    EXPECT_EQ(items[0]->text->color, gold);
    EXPECT_EQ(items[1]->text->color, (Color{0, 0, 0, 1}));

    Prefs::SetNumKeys(7);
    Prefs::SetLevel(12);
    items[1]->OnClick();
    EXPECT_EQ(Prefs::GetCurrentLang(), 40);
    EXPECT_EQ(Localization::GetText("win_title"), "答对啦！");
    EXPECT_EQ(items[0]->text->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(items[1]->text->color, gold);
    EXPECT_TRUE(engine->SceneChangePending());
    Frames(1);
    EXPECT_EQ(engine->FindByPath("/Entry0"), nullptr);  // the scene came back fresh
    EXPECT_NE(engine->FindByPath("/Menu"), nullptr);
    EXPECT_EQ(Prefs::GetNumKeys(), 7);
    EXPECT_EQ(Prefs::GetLevel(), 12);
}

// The shipped files: every caption the puzzle controller fills, and every language menu caption,
// in both languages, each with a text, and nothing the reader complains about.
TEST(PuzzleLanguageContent, ShippedFilesHoldEveryCaptionKey) {
    const std::vector<std::string> captionKeys = {"lan_Title",  "menu_music",  "menu_sound",    "menu_rate",
                                                  "win_title",  "skip_skip",   "skip_guide",    "tip_title",
                                                  "tip_gettip", "skip_gettip", "level_continue"};
    const fs::path lang = fs::path(TRICKSTERS_SOURCE_CONTENT) / "lang";
    std::string keyList;
    ASSERT_TRUE(LanguageFile::Load((lang / "lang_keys.txt").string(), keyList));
    std::vector<std::string> menuKeys = LanguageFile::GetLines(keyList, "lang_keys.txt");
    EXPECT_EQ(menuKeys.size(), 2u);  // English and Simplified Chinese
    for (const char* file : {"10.txt", "40.txt"}) {
        SCOPED_TRACE(file);
        Log::Clear();
        std::string text;
        ASSERT_TRUE(LanguageFile::Load((lang / file).string(), text));
        TextTable table;
        EXPECT_TRUE(LanguageFile::Read(text, file, table));
        EXPECT_TRUE(Log::Problems().empty());
        for (const std::string& key : captionKeys) {
            ASSERT_TRUE(table.contains(key)) << key;
            EXPECT_FALSE(table[key].empty()) << key;
        }
        for (const std::string& key : menuKeys) EXPECT_TRUE(table.contains(key)) << key;
    }
}

// Every text a shipped screen or level asks the table for, in both languages: the labels' keys
// (TextCanvas) of the puzzle scene and of every level, and each level's question, tip and
// explanation under its key from the level key list.
void CollectTextKeys(const Json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        if (node.value("type", "") == "TextCanvas" && node.contains("key") && node["key"].is_string())
            keys.insert(node["key"].get<std::string>());
        for (const auto& [name, child] : node.items()) CollectTextKeys(child, keys);
    } else if (node.is_array()) {
        for (const Json& child : node) CollectTextKeys(child, keys);
    }
}

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

TEST(PuzzleLanguageContent, ShippedFilesHoldEveryTextOfTheScreenAndTheLevels) {
    const fs::path content = TRICKSTERS_SOURCE_CONTENT;
    std::set<std::string> labelKeys;
    CollectTextKeys(ReadJson(content / "scenes" / "puzzle.json"), labelKeys);
    EXPECT_TRUE(labelKeys.contains("level_title")) << "the level label's pattern comes from the table";
    std::string keyList;
    ASSERT_TRUE(LanguageFile::Load((content / "lang" / "level_keys.txt").string(), keyList));
    std::vector<std::string> levelKeys = LanguageFile::GetLines(keyList, "level_keys.txt");
    ASSERT_GE(levelKeys.size(), 100u);
    std::vector<int> levels;
    for (const auto& entry : fs::directory_iterator(content / "levels")) {
        if (entry.path().extension() != ".json") continue;
        levels.push_back(std::stoi(entry.path().stem().string()));
        CollectTextKeys(ReadJson(entry.path()), labelKeys);
    }
    ASSERT_FALSE(levels.empty());
    for (const char* file : {"10.txt", "40.txt"}) {
        SCOPED_TRACE(file);
        std::string text;
        ASSERT_TRUE(LanguageFile::Load((content / "lang" / file).string(), text));
        TextTable table;
        LanguageFile::Read(text, file, table);
        for (const std::string& key : labelKeys) {
            ASSERT_TRUE(table.contains(key)) << key;
            EXPECT_FALSE(table[key].empty()) << key;
        }
        for (int level : levels) {
            const std::string& key = levelKeys[level - 1];
            ASSERT_TRUE(table.contains(key)) << "level " << level;
            const std::string& entry = table[key];
            EXPECT_EQ(std::count(entry.begin(), entry.end(), '^'), 2) << key << ": question^tip^explanation";
            EXPECT_EQ(entry.find("^^"), std::string::npos) << key << " has an empty part";
            EXPECT_NE(entry.front(), '^') << key;
            EXPECT_NE(entry.back(), '^') << key;
        }
    }
}

}  // namespace
