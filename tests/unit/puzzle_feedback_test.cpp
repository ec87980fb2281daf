// The answer-feedback components of a puzzle level: the right and wrong answers with their icons and
// sound, the tap-to-answer colliders with their pixel limits, and the row of hearts. A real engine
// with the input layer and collider picking, real pointer events through the input queue, real
// templates on disk and the headless sound log. The screen is 1920 x 1080 with the main camera at
// the origin, so a world point (x, y) is the screen pixel (960 + 100 x, 540 - 100 y).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Picking.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/FeedbackIcons.h"
#include "puzzle/Lifes.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/RightAnswerWhenClick.h"
#include "puzzle/RightIcon.h"
#include "puzzle/WrongAnswer.h"
#include "puzzle/WrongAnswerWhenClick.h"
#include "puzzle/WrongAnswerWhenMouseUp.h"
#include "puzzle/WrongIcon.h"

namespace {

// Stands in for the puzzle controller, which is not in the game yet: it keeps the two flags and
// solves the level the way the controller does (once; solving stops all puzzle input).
class LevelHost : public Component, public PuzzleHost {
public:
    bool completed = false;
    bool interactable = true;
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
};

// A listener a scene can bind an event to; it counts the calls.
class CallCounter : public Component {
public:
    int32_t calls = 0;
    void Count() { ++calls; }
};

}  // namespace

DECLARE_COMPONENT(CallCounter) {
    t.Base<Component>();
    t.Field("calls", &CallCounter::calls);
    t.Method("Count", &CallCounter::Count);
}

namespace {

Vec2 ScreenOf(Vec2 world) {
    return {960 + world.x * 100, 540 - world.y * 100};
}

class FeedbackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        Screen::SetWindowSize(1920, 1080);
        Screen::SetReferenceResolution(1920, 1080);
        InputQueue::Take();
        Input::Install(*engine);
        Picking::Install(*engine);
        Audio::Init(TRICKSTERS_SOURCE_CONTENT, true);
        WriteFile("templates/RightMark.json", R"({"object":{"name":"RightMark","rotation":30,
            "components":[{"type":"RightIcon"}]}})");
        WriteFile("templates/WrongMark.json", R"({"object":{"name":"WrongMark","rotation":30,
            "components":[{"type":"WrongIcon"}]}})");
        WriteFile("scenes/level.json", R"({"name":"Level","objects":[
            {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
            {"name":"Feedback","components":[{"type":"FeedbackIcons","rightIcon":"RightMark","wrongIcon":"WrongMark"}]}]})");
        WriteSceneList({"scenes/level.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
        host = engine->CreateObject("Host")->AddComponent<LevelHost>();
        Frames(1);
        soundsBefore = Audio::Plays().size();
    }
    void TearDown() override {
        Audio::Shutdown();
        Picking::Uninstall(*engine);
        Input::Uninstall(*engine);
        InputQueue::Take();
        engine.reset();
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }

    static void Pointer(RawInputKind kind, Vec2 screen) {
        RawInputEvent e;
        e.kind = kind;
        e.position = screen;
        InputQueue::Push(e);
    }
    // A press at `from` (screen pixels), a frame, a move and release `by` pixels further, a frame.
    void PressAndRelease(Vec2 from, Vec2 by) {
        Pointer(RawInputKind::PointerDown, from);
        Frames(1);
        Vec2 to{from.x + by.x, from.y + by.y};
        Pointer(RawInputKind::PointerMove, to);
        Pointer(RawInputKind::PointerUp, to);
        Frames(1);
    }
    // A 2 x 2 collider at `at`, carrying T.
    template <class T>
    T* Target(Vec2 at) {
        GameObject* o = engine->CreateObject("Target");
        o->localPosition = Vec3(at);
        o->AddComponent<BoxCollider>()->size = {2, 2};
        T* t = o->AddComponent<T>();
        Frames(1);
        return t;
    }
    std::vector<GameObject*> Icons(const std::string& name) const {
        std::vector<GameObject*> found;
        for (auto& root : engine->CurrentSceneRoots())
            if (root->name == name) found.push_back(root.get());
        return found;
    }
    std::vector<SoundPlay> NewSounds() const {
        return {Audio::Plays().begin() + static_cast<long>(soundsBefore), Audio::Plays().end()};
    }
    void RunSeconds(double seconds) {
        Ticks from = Time::now;
        while (Time::now - from < SecondsToTicks(seconds)) Frames(1);
    }

    LevelHost* host = nullptr;
    size_t soundsBefore = 0;
};

}  // namespace

// A press and release on a tap-to-answer collider counts as a tap only when the pointer moved less
// than the component's limit: 10 pixels for the right answer, 15 for a wrong one. The distance is
// the straight one (a 6, 8 move is 10 pixels).
TEST_F(FeedbackTest, TapsCountOnlyUnderTheirPixelLimit) {
    struct Case {
        bool right;
        Vec2 move;
        bool answers;
    };
    const Case cases[] = {
        {true, {0, 0}, true},      {true, {9, 0}, true},    {true, {0, -9.9f}, true}, {true, {10, 0}, false},
        {true, {6, 8}, false},     {true, {30, 0}, false},  {false, {0, 0}, true},    {false, {14, 0}, true},
        {false, {0, 14.9f}, true}, {false, {15, 0}, false}, {false, {9, 12}, false},  {false, {40, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.right ? "right" : "wrong") + " answer, move " + std::to_string(c.move.x) +
                     ", " + std::to_string(c.move.y));
        host->completed = false;
        host->interactable = true;
        host->completions = 0;
        size_t rightBefore = Icons("RightMark").size(), wrongBefore = Icons("WrongMark").size();
        Component* target = c.right ? static_cast<Component*>(Target<RightAnswerWhenClick>({3, 1}))
                                    : static_cast<Component*>(Target<WrongAnswerWhenClick>({3, 1}));

        PressAndRelease(ScreenOf({3, 1}), c.move);

        size_t rightMade = Icons("RightMark").size() - rightBefore;
        size_t wrongMade = Icons("WrongMark").size() - wrongBefore;
        if (c.right) {
            EXPECT_EQ(rightMade, c.answers ? 1u : 0u);
            EXPECT_EQ(host->completions, c.answers ? 1 : 0);
        } else {
            EXPECT_EQ(wrongMade, c.answers ? 1u : 0u);
            EXPECT_EQ(host->completions, 0);  // a wrong answer never ends the level
            EXPECT_TRUE(host->interactable);
        }
        if (c.answers) {
            GameObject* icon = c.right ? Icons("RightMark").back() : Icons("WrongMark").back();
            EXPECT_EQ(icon->Position(), Vec3(3, 1, 0));  // on the tapped object
            EXPECT_EQ(icon->Rotation(), 0);              // upright, whatever the template's own rotation
            EXPECT_EQ(icon->Parent(), nullptr);
        }
        engine->Destroy(target->Object());
        Frames(1);
    }
}

TEST_F(FeedbackTest, TapsAreIgnoredWhileInputIsPausedAndAfterTheLevelIsSolved) {
    auto* right = Target<RightAnswerWhenClick>({-3, 0});
    auto* wrong = Target<WrongAnswerWhenClick>({3, 0});
    host->interactable = false;
    PressAndRelease(ScreenOf({-3, 0}), {0, 0});
    PressAndRelease(ScreenOf({3, 0}), {0, 0});
    EXPECT_TRUE(Icons("RightMark").empty());
    EXPECT_TRUE(Icons("WrongMark").empty());
    EXPECT_EQ(host->completions, 0);

    host->interactable = true;
    PressAndRelease(ScreenOf({-3, 0}), {0, 0});
    ASSERT_EQ(host->completions, 1);
    // Solved: the second tap and a wrong tap find input stopped.
    PressAndRelease(ScreenOf({-3, 0}), {0, 0});
    PressAndRelease(ScreenOf({3, 0}), {0, 0});
    EXPECT_EQ(Icons("RightMark").size(), 1u);
    EXPECT_TRUE(Icons("WrongMark").empty());
    EXPECT_EQ(host->completions, 1);
    (void)right;
    (void)wrong;
}

// A release counts only over the collider it was pressed on: pressing elsewhere and sliding onto
// the right answer is no tap.
TEST_F(FeedbackTest, ATapMustBeginOnTheAnswer) {
    Target<RightAnswerWhenClick>({3, 0});
    Pointer(RawInputKind::PointerDown, ScreenOf({3, 3}));
    Frames(1);
    Pointer(RawInputKind::PointerMove, ScreenOf({3, 0}));
    Pointer(RawInputKind::PointerUp, ScreenOf({3, 0}));
    Frames(1);
    EXPECT_TRUE(Icons("RightMark").empty());
    EXPECT_EQ(host->completions, 0);
}

TEST_F(FeedbackTest, AWrongAnswerOnReleaseCountsWhereverThePointerIsLetGo) {
    auto* own = Target<WrongAnswerWhenMouseUp>({-3, 0});
    auto* placed = Target<WrongAnswerWhenMouseUp>({3, 0});
    placed->specifyWrongIconPosition = true;
    placed->wrongIconPosition = {1, 2, 0};

    PressAndRelease(ScreenOf({-3, 0}), {500, 300});  // dragged far off the collider
    ASSERT_EQ(Icons("WrongMark").size(), 1u);
    EXPECT_EQ(Icons("WrongMark")[0]->Position(), Vec3(-3, 0, 0));
    PressAndRelease(ScreenOf({3, 0}), {0, 0});
    ASSERT_EQ(Icons("WrongMark").size(), 2u);
    EXPECT_EQ(Icons("WrongMark")[1]->Position(), Vec3(1, 2, 0));

    // A press that began elsewhere and ends on it is not its release.
    Pointer(RawInputKind::PointerDown, ScreenOf({0, 4}));
    Frames(1);
    Pointer(RawInputKind::PointerMove, ScreenOf({-3, 0}));
    Pointer(RawInputKind::PointerUp, ScreenOf({-3, 0}));
    Frames(1);
    EXPECT_EQ(Icons("WrongMark").size(), 2u);

    host->interactable = false;
    PressAndRelease(ScreenOf({-3, 0}), {0, 0});
    EXPECT_EQ(Icons("WrongMark").size(), 2u);
    EXPECT_EQ(host->completions, 0);
    (void)own;
}

TEST_F(FeedbackTest, TheRightAnswerSolvesTheLevelOnce) {
    auto* answer = engine->CreateObject("Answer")->AddComponent<RightAnswer>();
    Frames(1);
    host->interactable = false;  // a level pausing input for its own animation can still finish
    answer->Show();
    ASSERT_EQ(Icons("RightMark").size(), 1u);
    EXPECT_EQ(Icons("RightMark")[0]->Position(), Vec3(0, 0, 0));  // the default position: the origin
    EXPECT_EQ(host->completions, 1);

    answer->Show();
    answer->Show();
    EXPECT_EQ(Icons("RightMark").size(), 1u);
    EXPECT_EQ(host->completions, 1);
}

TEST_F(FeedbackTest, TheAnswerIconGoesToTheTargetObjectBeforeThePosition) {
    GameObject* parent = engine->CreateObject("Panel");
    parent->localPosition = {2, 1, 0};
    GameObject* marker = engine->CreateObject("Marker", parent);
    marker->localPosition = {0.5f, -3, 0};
    auto* right = engine->CreateObject("Right")->AddComponent<RightAnswer>();
    right->targetPosition = {-4, 4, 0};
    right->targetTransform = marker;
    auto* wrong = engine->CreateObject("Wrong")->AddComponent<WrongAnswer>();
    wrong->targetPosition = {-1, -2, 0};
    Frames(1);

    wrong->Show();
    right->Show();
    ASSERT_EQ(Icons("WrongMark").size(), 1u);
    ASSERT_EQ(Icons("RightMark").size(), 1u);
    EXPECT_EQ(Icons("WrongMark")[0]->Position(), Vec3(-1, -2, 0));
    EXPECT_EQ(Icons("RightMark")[0]->Position(), Vec3(2.5f, -2, 0));
}

TEST_F(FeedbackTest, AWrongAnswerShowsItsIconAndSoundAndChangesNothingElse) {
    auto* wrong = engine->CreateObject("Wrong")->AddComponent<WrongAnswer>();
    Frames(1);
    host->interactable = false;
    wrong->Show();
    Frames(2);
    EXPECT_TRUE(Icons("WrongMark").empty());
    EXPECT_TRUE(NewSounds().empty());

    host->interactable = true;
    wrong->Show();
    Frames(2);
    ASSERT_EQ(Icons("WrongMark").size(), 1u);
    auto sounds = NewSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "wrong");
    EXPECT_FLOAT_EQ(sounds[0].volume, 1);
    EXPECT_FALSE(host->completed);
    EXPECT_TRUE(host->interactable);
    EXPECT_EQ(host->completions, 0);
}

// The right icon grows from nothing to 0.75 in 0.4 s; the wrong one to 0.8 in 0.4 s, holds, and from
// 0.6 s after it appeared shrinks back to nothing in 0.4 s.
TEST_F(FeedbackTest, TheIconsGrowAndTheWrongOneShrinksAway) {
    GameObject* right = FeedbackIcons::CreateRight({0, 0, 0});
    GameObject* wrong = FeedbackIcons::CreateWrong({1, 0, 0});
    ASSERT_TRUE(right && wrong);
    Frames(1);
    EXPECT_LT(right->localScale.x, 0.2f);
    EXPECT_LT(wrong->localScale.x, 0.2f);
    RunSeconds(0.45);
    EXPECT_NEAR(right->localScale.x, 0.75f, 1e-4);
    EXPECT_NEAR(right->localScale.y, 0.75f, 1e-4);
    EXPECT_NEAR(wrong->localScale.x, 0.8f, 1e-4);
    RunSeconds(0.5);  // 0.95 s in: the wrong icon is shrinking
    EXPECT_GT(wrong->localScale.x, 0.0f);
    EXPECT_LT(wrong->localScale.x, 0.8f);
    RunSeconds(0.2);
    EXPECT_NEAR(wrong->localScale.x, 0, 1e-4);
    EXPECT_NEAR(right->localScale.x, 0.75f, 1e-4);
    EXPECT_EQ(Icons("WrongMark").size(), 1u);  // shrunk, not destroyed
}

TEST_F(FeedbackTest, AMissingIconHolderIsLoggedAndNothingBreaks) {
    engine->Destroy(FeedbackIcons::instance->Object());
    Frames(1);
    auto* answer = engine->CreateObject("Answer")->AddComponent<RightAnswer>();
    Frames(1);
    answer->Show();
    EXPECT_TRUE(LoggedProblemContaining("no icon holder"));
    EXPECT_EQ(host->completions, 1);  // the level is still solved
}

// Hearts built from scene data: three hearts, each a full picture with the empty one as its child.
class LifesTest : public FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        WriteFile("templates/Hearts.json", R"({"object":{"name":"Hearts","components":[
            {"type":"Lifes","defaultValue":3,"onDead":[{"target":{"ref":"dead"},"method":"Count"}]},
            {"type":"CallCounter","id":"dead"}],
            "children":[
              {"name":"H1","components":[{"type":"SpriteRenderer"}],"children":[{"name":"E1","components":[{"type":"SpriteRenderer"}]}]},
              {"name":"H2","components":[{"type":"SpriteRenderer"}],"children":[{"name":"E2","components":[{"type":"SpriteRenderer"}]}]},
              {"name":"H3","components":[{"type":"SpriteRenderer"}],"children":[{"name":"E3","components":[{"type":"SpriteRenderer"}]}]}]}})");
        GameObject* hearts = engine->Instantiate("Hearts");
        ASSERT_NE(hearts, nullptr);
        lifes = hearts->GetComponent<Lifes>();
        deaths = hearts->GetComponent<CallCounter>();
        Frames(1);
    }
    // "F" for a full heart, "E" for an empty one, "?" when both or neither picture shows.
    std::string Hearts() const {
        std::string shown;
        for (auto& heart : lifes->Object()->Children()) {
            bool full = heart->GetComponent<SpriteRenderer>()->Enabled();
            bool empty = heart->Child(0)->ActiveInHierarchy();
            shown += full && !empty ? "F" : !full && empty ? "E" : "?";
        }
        return shown;
    }

    Lifes* lifes = nullptr;
    CallCounter* deaths = nullptr;
};

TEST_F(LifesTest, EachLossEmptiesAHeartAndTheLastOneRaisesDeadOnce) {
    EXPECT_EQ(lifes->value, 3);
    EXPECT_EQ(Hearts(), "FFF");
    const char* after[] = {"FFE", "FEE", "EEE", "EEE"};
    const int deathsAfter[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        lifes->Lost();
        EXPECT_EQ(Hearts(), after[i]) << "after loss " << i + 1;
        EXPECT_EQ(deaths->calls, deathsAfter[i]) << "after loss " << i + 1;
    }
    EXPECT_EQ(lifes->value, 0);

    lifes->ResetLife();
    EXPECT_EQ(lifes->value, 3);
    EXPECT_EQ(Hearts(), "FFF");
    lifes->Lost();
    lifes->Lost();
    lifes->Lost();
    EXPECT_EQ(deaths->calls, 2);  // once more for the second run down
}

TEST_F(LifesTest, TheValueIsNotClamped) {
    lifes->SetValue(5);
    EXPECT_EQ(lifes->value, 5);
    EXPECT_EQ(Hearts(), "FFF");
    lifes->SetValue(1);
    EXPECT_EQ(Hearts(), "FEE");
    lifes->SetValue(-2);
    EXPECT_EQ(lifes->value, -2);
    EXPECT_EQ(Hearts(), "EEE");
    EXPECT_EQ(deaths->calls, 0);  // only a loss raises it
}

// Levels are assembled in scene data: every feedback component takes its fields and bindings from
// there under the names level authors use.
TEST_F(FeedbackTest, LevelsSetTheFeedbackFieldsFromSceneData) {
    WriteFile("templates/Answers.json", R"({"object":{"name":"Answers","children":[
        {"id":"spot","name":"Spot","position":[1,2,0]},
        {"name":"Right","components":[{"type":"RightAnswer","targetTransform":{"ref":"spot"},"targetPosition":[4,5,0]}]},
        {"name":"Wrong","components":[{"type":"WrongAnswer","targetPosition":[-4,5,0]}]},
        {"name":"Tap","components":[{"type":"BoxCollider","size":[1,1]},{"type":"RightAnswerWhenClick"},{"type":"WrongAnswerWhenClick"}]},
        {"name":"Up","components":[{"type":"WrongAnswerWhenMouseUp","specifyWrongIconPosition":true,"wrongIconPosition":[0,-3,0]}]},
        {"name":"Button","components":[{"type":"CallCounter","id":"counter"}]},
        {"name":"Relay","components":[{"type":"Lifes","defaultValue":2,"onDead":[{"target":{"ref":"counter"},"method":"Count"}]}]}]}})");
    GameObject* answers = engine->Instantiate("Answers");
    ASSERT_NE(answers, nullptr) << (Log::Problems().empty() ? "" : Log::Problems().back().message);
    auto* right = answers->FindChild("Right")->GetComponent<RightAnswer>();
    EXPECT_EQ(right->targetTransform.Get(), answers->FindChild("Spot"));
    EXPECT_EQ(right->targetPosition, Vec3(4, 5, 0));
    EXPECT_EQ(answers->FindChild("Wrong")->GetComponent<WrongAnswer>()->targetPosition, Vec3(-4, 5, 0));
    auto* up = answers->FindChild("Up")->GetComponent<WrongAnswerWhenMouseUp>();
    EXPECT_TRUE(up->specifyWrongIconPosition);
    EXPECT_EQ(up->wrongIconPosition, Vec3(0, -3, 0));
    auto* lifes = answers->FindChild("Relay")->GetComponent<Lifes>();
    Frames(1);
    EXPECT_EQ(lifes->value, 2);
    lifes->Lost();
    lifes->Lost();
    EXPECT_EQ(answers->FindChild("Button")->GetComponent<CallCounter>()->calls, 1);
}
