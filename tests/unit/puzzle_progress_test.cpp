// The puzzle mode's stored progress and the level selector's rules: the mended current level, the
// marks, numbers and sprites of the level buttons, the grid's cell size, and a locked button that a
// real press cannot open. A real store on disk, a real engine, real pointer events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Prefs.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "platform/ui/Label.h"
#include "puzzle/LevelButton.h"
#include "puzzle/Progress.h"
#include "ui_fixture.h"

namespace {

class ProgressTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Log::SetQuiet(true);
        storeDir =
            (std::filesystem::path(::testing::TempDir()) /
             ("progress-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
              "-" + std::to_string(getpid())))
                .string();
        std::filesystem::remove_all(storeDir);
        ASSERT_TRUE(Store::Open(storeDir));
    }
    void TearDown() override {
        Store::Close();
        std::filesystem::remove_all(storeDir);
        Log::SetQuiet(false);
        UiTest::TearDown();
    }

    std::string storeDir;
};

TEST_F(ProgressTest, AStoredCurrentLevelBelowOneReadsAsOne) {
    struct Case {
        int stored;
        int reads;
        bool comingSoon;
    };
    const Case cases[] = {{0, 1, false}, {-5, 1, false}, {1, 1, false}, {100, 100, false}, {101, 101, true}};
    for (const Case& c : cases) {
        Store::SetInt("current_level", c.stored);
        EXPECT_EQ(Progress::CurrentLevel(), c.reads) << "stored " << c.stored;
        EXPECT_EQ(Progress::IsComingSoon(Progress::CurrentLevel()), c.comingSoon) << "stored " << c.stored;
    }
    Store::DeleteKey("current_level");
    EXPECT_EQ(Progress::CurrentLevel(), 1);  // first start
    EXPECT_EQ(Progress::UnlockedLevel(), 1);
}

TEST_F(ProgressTest, ProgressIsWrittenToTheStoreAtOnce) {
    Progress::SetCurrentLevel(7);
    Progress::SetUnlockedLevel(12);
    EXPECT_EQ(Store::GetInt("current_level", 0), 7);
    EXPECT_EQ(Store::GetInt("unlocked_level", 0), 12);
    Store::Close();
    ASSERT_TRUE(Store::Open(storeDir));
    EXPECT_EQ(Progress::CurrentLevel(), 7);
    EXPECT_EQ(Progress::UnlockedLevel(), 12);
}

// The mark depends on the unlocked level alone: the level being played (current) does not move it,
// so replaying a solved level leaves the selector as it was.
TEST_F(ProgressTest, MarksFollowTheUnlockedLevel) {
    struct Case {
        int level, current, unlocked;
        LevelMark mark;
    };
    const Case cases[] = {
        {1, 1, 1, LevelMark::Next},      {2, 1, 1, LevelMark::Locked},       {100, 1, 1, LevelMark::Locked},
        {1, 12, 12, LevelMark::Solved},  {11, 12, 12, LevelMark::Solved},    {12, 12, 12, LevelMark::Next},
        {13, 12, 12, LevelMark::Locked}, {5, 5, 12, LevelMark::Solved},      {12, 5, 12, LevelMark::Next},
        {13, 13, 12, LevelMark::Locked}, {100, 101, 101, LevelMark::Solved},
    };
    for (const Case& c : cases) {
        Store::SetInt("current_level", c.current);
        Store::SetInt("unlocked_level", c.unlocked);
        EXPECT_EQ(Progress::MarkOf(c.level, Progress::UnlockedLevel()), c.mark)
            << "level " << c.level << ", current " << c.current << ", unlocked " << c.unlocked;
    }
}

TEST_F(ProgressTest, LevelNumbersHaveTwoDigitsAtLeast) {
    EXPECT_EQ(Progress::LevelCaption(1), "01");
    EXPECT_EQ(Progress::LevelCaption(7), "07");
    EXPECT_EQ(Progress::LevelCaption(9), "09");
    EXPECT_EQ(Progress::LevelCaption(10), "10");
    EXPECT_EQ(Progress::LevelCaption(100), "100");
}

// Cells are 500 x 500 on a canvas wider than 1000 pixels, and the canvas width over 2.1 otherwise.
TEST_F(ProgressTest, GridCellsFollowTheCanvasWidth) {
    EXPECT_EQ(Progress::GridCellSize(1080), Vec2(500, 500));
    Vec2 narrow = Progress::GridCellSize(800);
    EXPECT_NEAR(narrow.x, 380.95f, 0.01f);
    EXPECT_NEAR(narrow.y, 380.95f, 0.01f);
    EXPECT_NEAR(Progress::GridCellSize(1000).x, 476.19f, 0.01f);  // exactly 1000 is still narrow
}

// A grid of level buttons as the scene has it: each button a picture with its four marks, its
// number and its box picture as children.
class LevelGridTest : public ProgressTest {
protected:
    void BuildGrid(int count) {
        for (int i = 0; i < 6; ++i) {
            boxSprites.push_back(MakeSprite("box" + std::to_string(i)));
            backgroundSprites.push_back(MakeSprite("background" + std::to_string(i)));
        }
        GameObject* canvas = MakeCanvas();
        grid = MakeRect("Grid", canvas, {0, 0}, {1000, 1000})->Object();
        for (int i = 0; i < count; ++i) {
            // Buttons sit one above another, 20 pixels tall, so every one has a spot of its own.
            Image* image =
                MakeImage("Level", grid, {0, 480.0f - 20.0f * static_cast<float>(i % 48)}, {200, 18});
            GameObject* o = image->Object();
            auto* button = o->AddComponent<LevelButton>();
            button->background = image;
            button->boxImage = MakeImage("Box", o, {0, 0}, {16, 16});
            button->boxIcon = button->boxImage->Object();
            button->doneIcon = engine->CreateObject("Done", o);
            button->questionIcon = engine->CreateObject("Question", o);
            button->lockedIcon = engine->CreateObject("Locked", o);
            GameObject* text = engine->CreateObject("Text", o);
            text->AddComponent<RectTransform>();
            button->levelText = text->AddComponent<Label>();
            button->boxes = boxSprites;
            button->backgrounds = backgroundSprites;
            Button* press = o->AddComponent<Button>();
            Handle<LevelButton> h = button;
            press->onClick.AddListener([h] {
                if (h) h->OnClick();
            });
            buttons.push_back(button);
        }
        Frames(1);
    }
    const Sprite* MakeSprite(const std::string& name) {
        auto s = std::make_unique<Sprite>();
        s->name = name;
        sprites.push_back(std::move(s));
        return sprites.back().get();
    }
    // "D" solved, "Q" next, "L" locked, "?" for any other mix; lower case when the box is hidden.
    static std::string MarkShown(const LevelButton* b) {
        bool done = b->doneIcon->ActiveSelf(), question = b->questionIcon->ActiveSelf(),
             locked = b->lockedIcon->ActiveSelf();
        std::string m = done && !question && !locked   ? "D"
                        : question && !done && !locked ? "Q"
                        : locked && !done && !question ? "L"
                                                       : "?";
        return b->boxIcon->ActiveSelf() ? m : std::string(1, static_cast<char>(std::tolower(m[0])));
    }

    GameObject* grid = nullptr;
    std::vector<LevelButton*> buttons;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<const Sprite*> boxSprites, backgroundSprites;
};

TEST_F(LevelGridTest, FirstStartOpensOnlyTheFirstLevel) {
    BuildGrid(100);
    EXPECT_EQ(MarkShown(buttons[0]), "Q");
    for (int i = 1; i < 100; ++i) EXPECT_EQ(MarkShown(buttons[i]), "l") << "level " << i + 1;
    EXPECT_EQ(buttons[99]->level, 100);
    EXPECT_EQ(buttons[99]->levelText->GetText(), "100");
}

TEST_F(LevelGridTest, ButtonsShowTheirLevelFromTheirPlaceInTheGrid) {
    Store::SetInt("unlocked_level", 12);
    Store::SetInt("current_level", 3);
    BuildGrid(14);
    for (int i = 0; i < 14; ++i) {
        int level = i + 1;
        EXPECT_EQ(buttons[i]->level, level);
        EXPECT_EQ(MarkShown(buttons[i]), level < 12 ? "D" : level == 12 ? "Q" : "l") << "level " << level;
    }
    EXPECT_EQ(buttons[6]->levelText->GetText(), "07");
    EXPECT_EQ(buttons[9]->levelText->GetText(), "10");
    // Levels 1, 7 and 13 share their sprites; level 2 has the next ones.
    for (int i : {0, 6, 12}) {
        EXPECT_EQ(buttons[i]->background->sprite, backgroundSprites[0]) << "level " << i + 1;
        EXPECT_EQ(buttons[i]->boxImage->sprite, boxSprites[0]) << "level " << i + 1;
    }
    EXPECT_EQ(buttons[1]->background->sprite, backgroundSprites[1]);
    EXPECT_EQ(buttons[5]->boxImage->sprite, boxSprites[5]);
}

// Pressing a playable level stores it as the current level and reloads the scene; a locked level's
// button takes the press and does nothing.
TEST_F(LevelGridTest, ALockedButtonCannotBePressed) {
    WriteFile("scenes/puzzle.json", R"({"name":"Puzzle","objects":[]})");
    WriteSceneList({"scenes/puzzle.json"});
    ASSERT_TRUE(engine->StartWithScene(0));
    Store::SetInt("unlocked_level", 2);
    Store::SetInt("current_level", 1);
    BuildGrid(3);
    ASSERT_EQ(MarkShown(buttons[2]), "l");

    Vec2 locked{0, 480 - 2 * 20};
    Handle<GameObject> loadedGrid = grid;
    Tap(locked);
    Frames(1);
    EXPECT_EQ(Prefs::GetLevel(), 1);
    EXPECT_TRUE(loadedGrid) << "the scene was reloaded";

    Tap({0, 480 - 1 * 20});  // level 2, the next one to solve
    EXPECT_EQ(Prefs::GetLevel(), 2);
    EXPECT_EQ(Prefs::GetUnlockedLevel(), 2);
    Frames(1);
    EXPECT_FALSE(loadedGrid) << "the scene was not reloaded";
}

TEST_F(LevelGridTest, PressingASolvedLevelReplaysItAndKeepsTheUnlockedLevel) {
    WriteFile("scenes/puzzle.json", R"({"name":"Puzzle","objects":[]})");
    WriteSceneList({"scenes/puzzle.json"});
    ASSERT_TRUE(engine->StartWithScene(0));
    Store::SetInt("unlocked_level", 3);
    Store::SetInt("current_level", 3);
    BuildGrid(3);
    Handle<GameObject> loadedGrid = grid;
    Tap({0, 480});  // level 1
    Frames(1);
    EXPECT_EQ(Prefs::GetLevel(), 1);
    EXPECT_EQ(Prefs::GetUnlockedLevel(), 3);
    EXPECT_FALSE(loadedGrid) << "the scene was not reloaded";
}

}  // namespace
