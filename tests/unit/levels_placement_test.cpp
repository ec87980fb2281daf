// Level scripts solved by where things are put: the edge levels (5, 9), the drop routing of level 21,
// the box of level 31 and the draggable question of levels 25 and 31. A real engine with the
// interface installed, real feedback templates on disk and the headless sound log. The screen is
// 640 x 1024 with the main camera at the origin and an orthographic size of 8, so the screen's
// half-width is 8 x 640 / 1024 = 5 world units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "levels/Level21.h"
#include "levels/Level25.h"
#include "levels/Level31.h"
#include "levels/Level5.h"
#include "levels/Level9.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/Picking.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"
#include "puzzle/components/DropCheckComplete.h"
#include "puzzle/components/UIDragManager.h"

namespace {

// The controller's part in a level: solved once, and solving stops puzzle input.
class PlacementHost : public Component, public PuzzleHost {
public:
    bool completed = false;
    bool interactable = true;
    // Stays at 0 or 1 between resets, because OnComplete returns early once completed is set.
    // Tests compare it with 1 to show that a solve was reported.
    int completions = 0;

    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return interactable; }
    void OnComplete() override {
        if (completed) return;
        completed = true;
        interactable = false;
        ++completions;
    }
    // Lets one host serve every row of a table test. Without it a solved row would leave completed
    // set, and the next row's OnComplete would be ignored.
    void Reset() {
        completed = false;
        interactable = true;
        completions = 0;
    }
};

// Each test gets a fresh engine and scene, but the rows of a table test share them. So each row
// destroys what it built and runs a frame before the next row creates objects with the same names.
class LevelsPlacementTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Screen::SetReferenceResolution(640, 1024);
        Screen::SetWindowSize(640, 1024);
        // The result is dropped on purpose: this only empties the queue, so input left by an
        // earlier test can't reach this engine.
        InputQueue::Take();
        Input::Install(*engine);
        Picking::Install(*engine);
        UiSystem::Install(*engine);
        Audio::Init(TRICKSTERS_SOURCE_CONTENT, true);
        // The template files and the scene must be on disk before StartWithScene. The object name
        // inside each template is what the icon count looks for later.
        WriteFile("templates/RightMark.json",
                  R"({"object":{"name":"RightMark","components":[{"type":"RightIcon"}]}})");
        WriteFile("templates/WrongMark.json",
                  R"({"object":{"name":"WrongMark","components":[{"type":"WrongIcon"}]}})");
        WriteFile("scenes/level.json", R"({"name":"Level","objects":[
            {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],
             "components":[{"type":"Camera","orthographicSize":8}]},
            {"name":"Feedback","components":[{"type":"FeedbackIcons","rightIcon":"RightMark","wrongIcon":"WrongMark"}]}]})");
        WriteSceneList({"scenes/level.json"});
        // A failure here leaves SetUp at once with host still null; googletest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(engine->StartWithScene(0));
        host = engine->CreateObject("Host")->AddComponent<PlacementHost>();
        Frames(1);
    }
    // The uninstall calls take the engine by reference, so they must come before engine.reset().
    // The screen sizes and the quiet flag are static state that outlives the engine, so they are
    // put back for the tests that follow.
    void TearDown() override {
        Audio::Shutdown();
        UiSystem::Uninstall(*engine);
        Picking::Uninstall(*engine);
        Input::Uninstall(*engine);
        InputQueue::Take();
        engine.reset();
        Screen::SetReferenceResolution(1920, 1080);
        Screen::SetWindowSize(1920, 1080);
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }

    // The position is local: it equals the world position only when no parent is given, as in the
    // calls here.
    GameObject* At(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
        GameObject* o = engine->CreateObject(name, parent);
        o->localPosition = at;
        return o;
    }
    // A level root carrying the script and its feedback.
    template <class T>
    T* LevelRoot() {
        // The script is returned with its references still unset. The caller assigns target, box
        // or butterfly before running the first frame, and later destroys the whole root through
        // Object().
        GameObject* root = engine->CreateObject("Level");
        T* script = root->AddComponent<T>();
        root->AddComponent<RightAnswer>();
        root->AddComponent<WrongAnswer>();
        return script;
    }
    // The screen's question: a 1000 x 250 label on a screen canvas, pivot at its top, tagged as the
    // puzzle screen tags it.
    GameObject* QuestionLabel() {
        // The label is returned but the canvas is its parent, so removing everything built here
        // means destroying label->Parent().
        GameObject* canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* label = engine->CreateObject("Question", canvas);
        label->tag = "QuestionText";
        RectTransform* rect = label->AddComponent<RectTransform>();
        rect->sizeDelta = {1000, 250};
        // With the pivot at the middle of the top edge, the label's position is its top centre,
        // and the distances in the Level 25 and 31 tests are measured from there.
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {0, 100};
        label->AddComponent<Label>()->text = "question";
        return label;
    }
    // Looks at scene roots only and adds 1 for each one named WrongMark, the name given by the
    // wrong-answer template.
    size_t WrongIcons() const {
        size_t n = 0;
        for (auto& root : engine->CurrentSceneRoots()) n += root->name == "WrongMark";
        return n;
    }
    // Turns seconds into frame counts: FPS / 2 is 30 frames for half a second, and FPS / 10 is 6
    // frames for a tenth.
    static constexpr int FPS = 60;

    PlacementHost* host = nullptr;
};

struct EdgeCase {
    const char* name;
    bool beyond;  // Level9 (more than 0.45 beyond an edge) or Level5 (closer than 0.7 to it)
    float x;
    bool solved;
};

TEST_F(LevelsPlacementTest, TheEdgeLevelsJudgeTheCentreAgainstTheScreensSides) {
    // With edges at -5 and 5, x = 4.4 is 0.6 inside and solves Level5, while 4.2 is 0.8 inside and
    // doesn't. Level9 accepts 5.5, which is 0.5 outside, but not 5.4, only 0.4 outside. The row at
    // 6.0 shows that Level5 also accepts a target already past the edge.
    const std::vector<EdgeCase> cases = {
        {"near the right edge", false, 4.4f, true},      {"too far from the right edge", false, 4.2f, false},
        {"near the left edge", false, -4.4f, true},      {"too far from the left edge", false, -4.2f, false},
        {"past the right edge", false, 6.0f, true},      {"well past the right edge", true, 5.5f, true},
        {"just past the right edge", true, 5.4f, false}, {"well past the left edge", true, -5.5f, true},
        {"just past the left edge", true, -5.4f, false}, {"on the screen", true, 4.9f, false},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        host->Reset();
        GameObject* target = At("Target", {c.x, 1, 0});
        int raised = 0;
        if (c.beyond) {
            Level9* level = LevelRoot<Level9>();
            level->target = target;
            // The lambda holds raised by reference. That is sound because the level is destroyed
            // and a frame run before raised goes out of scope at the end of the row.
            level->onComplete.AddListener([&raised] { ++raised; });
            Frames(1);
            level->CheckComplete();
            engine->Destroy(level->Object());
        } else {
            Level5* level = LevelRoot<Level5>();
            level->target = target;
            Frames(1);
            level->CheckComplete();
            engine->Destroy(level->Object());
        }
        EXPECT_EQ(host->completions, c.solved ? 1 : 0);
        // Only the Level9 branch attaches a listener, so raised says nothing about a Level5 row.
        if (c.beyond) {
            EXPECT_EQ(raised, c.solved ? 1 : 0);
        }
        engine->Destroy(target);
        Frames(1);
    }
}

struct RouteCase {
    const char* name;
    Vec3 smile, house;
    // Names the piece handed to CheckComplete as the one just dropped; a string other than house,
    // smile or circle selects the cloud.
    const char* from;
    bool solved;
};

// The circle sits in its drop check's spot and the cloud far from its own, so the circle's check
// says right and the cloud's says nothing.
TEST_F(LevelsPlacementTest, Level21AsksTheCirclesCheckOnlyWhenSmileAndHouseKeepAway) {
    // Each of the first four rows brings just one piece near the circle at the origin. The house
    // passes at 1.6 and fails at 1.4; the smile passes at 1.1 and fails at 0.9, so the two have
    // different limits. The other piece stays over 4 units away and can't affect the result.
    const std::vector<RouteCase> cases = {
        {"the house dropped 1.6 from the circle", {-3, -4, 0}, {1.6f, 0, 0}, "house", true},
        {"the house 1.4 from the circle", {-3, -4, 0}, {1.4f, 0, 0}, "house", false},
        {"the smile 1.1 from the circle", {0, 1.1f, 0}, {3, 3, 0}, "smile", true},
        {"the smile 0.9 from the circle", {0, 0.9f, 0}, {3, 3, 0}, "smile", false},
        {"the circle itself", {-3, -4, 0}, {3, 3, 0}, "circle", true},
        {"the cloud: its own check, which fails", {-3, -4, 0}, {3, 3, 0}, "cloud", false},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        host->Reset();
        GameObject* spot = At("Spot", {0, 0, 0});
        GameObject* far = At("FarSpot", {-4, 6, 0});
        Level21* level = LevelRoot<Level21>();
        GameObject* circle = At("Circle", {0, 0, 0});
        GameObject* cloud = At("Cloud", {4, -6, 0});
        // The circle is 0 from its spot, within minDistance 0.5. The cloud at (4, -6) is about
        // 14.4 from its own at (-4, 6), so its check fails in every row.
        for (auto [piece, target] : {std::pair{circle, spot}, std::pair{cloud, far}}) {
            DropCheckComplete* check = piece->AddComponent<DropCheckComplete>();
            check->target = target;
            check->minDistance = 0.5f;
            // With the automatic check off, a verdict can come only from the CheckComplete call
            // below, which is the routing under test.
            check->autoCheckOnMouseUp = false;
            piece->AddComponent<RightAnswer>();
            piece->AddComponent<WrongAnswer>();
        }
        GameObject* smile = At("Smile", c.smile);
        GameObject* house = At("House", c.house);
        level->circle = circle;
        level->clould = cloud;
        level->smile = smile;
        level->house = house;
        Frames(1);
        // Copied into a std::string so that == compares the text; two const char pointers would be
        // compared by address.
        std::string from = c.from;
        level->CheckComplete(from == "house"    ? house
                             : from == "smile"  ? smile
                             : from == "circle" ? circle
                                                : cloud);
        EXPECT_EQ(host->completions, c.solved ? 1 : 0);
        for (GameObject* o : {spot, far, circle, cloud, smile, house, level->Object()}) engine->Destroy(o);
        Frames(1);
    }
}

struct DropCase {
    const char* name;
    Vec2 offset;  // of the question's pivot from the box
    bool counted;
};

TEST_F(LevelsPlacementTest, Level31CountsTheQuestionLetGoCloseToTheBox) {
    // Both limits are exclusive: exactly 2 beside or exactly 1 above is refused, while -1.9 and
    // -0.9 pass, so the sign of the offset doesn't matter.
    const std::vector<DropCase> cases = {
        {"1.5 beside and 0.5 above", {1.5f, 0.5f}, true},
        {"2 beside", {2, 0.5f}, false},
        {"1.9 to the left and 0.9 below", {-1.9f, -0.9f}, true},
        {"1 above", {0, 1}, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* label = QuestionLabel();
        Level31* level = LevelRoot<Level31>();
        GameObject* box = At("Box", {0.5f, -3, 0});
        level->box = box;
        Frames(2);
        // The level was never handed the label, so this proves it found the question by itself
        // before the drop is judged.
        ASSERT_EQ(level->questionText.Get(), label);
        // The offset is added to the box at (0.5, -3), so the first row puts the pivot at (2,
        // -2.5). The label keeps its own z, since only x and y are being tested.
        label->SetPosition({0.5f + c.offset.x, -3 + c.offset.y, label->Position().z});
        Frames(1);
        level->OnQuestionTextEndDrag();
        EXPECT_EQ(level->total, c.counted ? 1 : 0);
        // Half a second lets an accepted question finish moving to the box and shrinking to
        // nothing. For a refused one it shows that no late movement follows.
        Frames(FPS / 2);
        if (c.counted) {
            EXPECT_NEAR(label->Position().x, 0.5f, 1e-4f);
            EXPECT_NEAR(label->Position().y, -3, 1e-4f);
            EXPECT_FLOAT_EQ(label->localScale.x, 0);
        } else {
            EXPECT_NEAR(label->Position().x, 0.5f + c.offset.x, 1e-4f);
            EXPECT_FLOAT_EQ(label->localScale.x, 1);
        }
        engine->Destroy(level->Object());
        engine->Destroy(box);
        // Destroys the canvas, and the label with it, so the next row's level can't pick up this
        // row's question.
        engine->Destroy(label->Parent());
        Frames(1);
    }
}

TEST_F(LevelsPlacementTest, Level31IsSolvedThreeTenthsOfASecondAfterTheFifthThing) {
    // The returned label isn't needed, but one must exist, or the level would report a missing
    // question and do nothing.
    QuestionLabel();
    Level31* level = LevelRoot<Level31>();
    level->box = At("Box", {0, -3, 0});
    std::vector<GameObject*> things;
    for (int i = 0; i < 5; ++i) things.push_back(At("Thing", {float(i) - 2, 2, 0}));
    Frames(1);

    // The same thing dropped twice counts once.
    level->CheckComplete(things[0]);
    level->CheckComplete(things[0]);
    EXPECT_EQ(level->total, 1);
    // Starts at 1 because things[0] is already counted: 1 + 3 makes 4, one short of solving.
    for (int i = 1; i < 4; ++i) level->CheckComplete(things[i]);
    // A full second is well past the 0.3 s delay, so no completion here means that four things
    // don't start the countdown at all.
    Frames(FPS);
    EXPECT_EQ(level->total, 4);
    EXPECT_EQ(host->completions, 0);
    EXPECT_FLOAT_EQ(things[0]->localScale.x, 0);
    EXPECT_FLOAT_EQ(things[0]->localScale.y, 0);

    level->CheckComplete(things[4]);
    EXPECT_EQ(level->total, 5);
    Frames(FPS / 4);  // 0.25 s
    EXPECT_EQ(host->completions, 0);
    // Six more frames after the first fifteen make 21, so the two checks bracket the 0.3 s delay
    // from either side.
    Frames(FPS / 10);  // 0.35 s
    EXPECT_EQ(host->completions, 1);
}

TEST_F(LevelsPlacementTest, TheQuestionIsLeftAsItWasFoundWhenTheLevelGoes) {
    GameObject* label = QuestionLabel();
    Frames(1);
    // Taken before the level exists, so it records the question as the screen laid it out,
    // untouched by the script.
    Vec3 before = label->Position();
    Level25* level = LevelRoot<Level25>();
    level->butterfly = At("Butterfly", {0, 2, 0});
    Frames(1);
    // The level itself gives the question its drag component; the test later expects it to be gone
    // along with the level.
    ASSERT_NE(label->GetComponent<UIDragManager>(), nullptr);

    // Dragged below the butterfly and shrunk by something; then the level goes, the screen stays.
    label->SetPosition({1, 1, before.z});
    label->localScale = {0.5f, 0.5f, 1};
    Frames(1);
    level->CheckComplete();
    EXPECT_EQ(host->completions, 1);
    engine->Destroy(level->Object());
    Frames(2);
    EXPECT_EQ(label->GetComponent<UIDragManager>(), nullptr);
    EXPECT_NEAR(label->Position().x, before.x, 1e-4f);
    EXPECT_NEAR(label->Position().y, before.y, 1e-4f);
    EXPECT_FLOAT_EQ(label->localScale.x, 1);
}

TEST_F(LevelsPlacementTest, Level25JudgesTheQuestionAgainstTheButterfly) {
    GameObject* label = QuestionLabel();
    Level25* level = LevelRoot<Level25>();
    level->butterfly = At("Butterfly", {0, 2, 0});
    Frames(2);
    label->SetPosition({0, 1.75f, label->Position().z});  // only 0.25 below
    Frames(1);
    level->CheckComplete();
    EXPECT_EQ(host->completions, 0);
    EXPECT_EQ(WrongIcons(), 1u);
    // Now 2 - 1.65 = 0.35 below, which is enough where 0.25 was not. The same level accepts this
    // second try because a wrong answer leaves the host unsolved and interactable.
    label->SetPosition({0, 1.65f, label->Position().z});
    Frames(1);
    level->CheckComplete();
    EXPECT_EQ(host->completions, 1);
}

TEST_F(LevelsPlacementTest, AScreenWithoutAQuestionIsAClearErrorAndTheLevelDoesNothing) {
    Level31* level = LevelRoot<Level31>();
    level->box = At("Box", {0, -3, 0});
    Frames(2);
    EXPECT_TRUE(LoggedProblemContaining("QuestionText"));
    EXPECT_EQ(level->questionText.Get(), nullptr);
    // Ending a drag with no question found must be harmless: the call returns and the total stays
    // 0.
    level->OnQuestionTextEndDrag();
    EXPECT_EQ(level->total, 0);
    // The level also goes away without ever having had a question, so its removal is exercised
    // with questionText null.
    engine->Destroy(level->Object());
    Frames(1);
}

}  // namespace
