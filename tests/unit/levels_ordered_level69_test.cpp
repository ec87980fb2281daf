// Level 69: the price tag. With the piece already in its place, the third nine completes the level
// from the keypad, and the piece's arrival with fewer nines completes nothing. A real
// engine with the level's script, the piece's drop check and the feedback components; a stand-in
// controller keeps the solved flag.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "levels/Level69.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/components/DropCheckComplete.h"

namespace {

class Level69Host : public Component, public PuzzleHost {
public:
    bool completed = false;
    int completions = 0;
    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return !completed; }
    void OnComplete() override {
        completed = true;
        ++completions;
    }
};

class Levels69Test : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        WriteFile("templates/Mark.json", R"({"object":{"name":"Mark"}})");
        std::string places, refs, lineRefs;
        for (int j = 0; j < 4; ++j) {
            std::string n = std::to_string(j);
            places +=
                R"({"name":"Canvas)" + n + R"(","components":[{"type":"Canvas"}],"children":[{"id":"t)" + n +
                R"(","name":"Text","components":[{"type":"RectTransform"},{"type":"Label","text":""}]}]},)" +
                R"({"id":"l)" + n + R"(","name":"Line)" + n + R"("},)";
            refs += std::string(j ? "," : "") + R"({"ref":"t)" + n + R"("})";
            lineRefs += std::string(j ? "," : "") + R"({"ref":"l)" + n + R"("})";
        }
        WriteFile("scenes/level.json", R"({"name":"Level","objects":[
            {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
            {"name":"Feedback","components":[{"type":"FeedbackIcons","rightIcon":"Mark","wrongIcon":"Mark"}]},
            {"name":"Level069","components":[
              {"type":"Level69","dropCheck":{"ref":"check"},"texts":[)" +
                                           refs + R"(],"lines":[)" + lineRefs + R"(]},
              {"type":"RightAnswer"},{"type":"WrongAnswer"}],
             "children":[)" + places + R"(
              {"id":"spot","name":"Spot","position":[1,0,0]},
              {"name":"Piece","position":[1.1,0,0],"components":[{"type":"CircleCollider","radius":0.5},
                {"type":"DropCheckComplete","id":"check","target":{"ref":"spot"},"minDistance":0.5,
                 "destination":{"ref":"spot"},"showRightAnswer":false}]}]}]})");
        WriteSceneList({"scenes/level.json"});
        ASSERT_TRUE(engine->StartWithScene(0));
        host = engine->CreateObject("Host")->AddComponent<Level69Host>();
        Frames(1);
        level = engine->FindObjectOfType<Level69>();
        ASSERT_NE(level, nullptr);
        drop = engine->FindObjectOfType<DropCheckComplete>();
        ASSERT_NE(drop, nullptr);
    }
    void TearDown() override {
        engine.reset();
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    void Seconds(double s) {
        Ticks from = Time::now;
        while (Time::now - from < SecondsToTicks(s)) Frames(1);
    }
    // The piece let go near its spot: it glides there and stays.
    void PlaceThePiece() {
        drop->OnPointerPressed();
        drop->OnPointerReleased();
        Seconds(0.3);
        ASSERT_TRUE(drop->IsInDestination());
    }
    std::string Tag() const {  // the places from left to right: texts 3, 2, 1, 0
        std::string s;
        for (int j = 3; j >= 0; --j) {
            const std::string& t = level->texts[j]->text;
            s += t.empty() ? "_" : t;
        }
        return s;
    }

    Level69Host* host = nullptr;
    Level69* level = nullptr;
    DropCheckComplete* drop = nullptr;
};

}  // namespace

TEST_F(Levels69Test, WithThePieceInPlaceTheThirdNineCompletes) {
    PlaceThePiece();
    EXPECT_FALSE(host->completed);  // the piece alone is not a price
    level->OnClick(9);
    level->OnClick(9);
    EXPECT_EQ(Tag(), "__99");
    EXPECT_FALSE(host->completed);
    level->OnClick(9);
    EXPECT_EQ(Tag(), "_999");
    EXPECT_TRUE(host->completed);
    EXPECT_EQ(host->completions, 1);
}

// The piece arriving after two nines (its drop check calls CheckComplete) solves nothing; the third
// nine then finds it in place.
TEST_F(Levels69Test, ThePieceArrivingBeforeTheThirdNineWaitsForIt) {
    level->OnClick(9);
    level->OnClick(9);
    PlaceThePiece();
    level->CheckComplete();
    EXPECT_FALSE(host->completed);
    level->OnClick(9);
    EXPECT_EQ(Tag(), "_999");
    EXPECT_TRUE(host->completed);
}
