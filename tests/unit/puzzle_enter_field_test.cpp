// The typed answer: a real input field focused by a tap, text typed through the input queue, and
// a check button bound to the answer's CheckCorrect. The entry is trimmed of surrounding white
// space and compared without regard to case; the correct value is folded to upper case but not
// trimmed. Nothing happens while the puzzle's input gate is closed.
#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "puzzle/components/EnterField.h"
#include "puzzle_host_fixture.h"
#include "puzzle_widget_fixture.h"

namespace {

struct EntryCase {
    const char* correctValue;
    const char* typed;
    bool right;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << "\"" << c.typed << "\" against \"" << c.correctValue << "\"";
}

class EnterFieldTest : public PuzzleWidgetTest {
protected:
    void SetUp() override {
        PuzzleWidgetTest::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* o = MakeImage("Answer", canvas, {0, 200}, {400, 100})->Object();
        field = o->AddComponent<InputField>();
        field->textComponent = MakeRect("Text", o, {0, 0}, {380, 80})->Object()->AddComponent<Label>();
        answer = o->AddComponent<EnterField>();
        check = MakeHandlerButton("Check", canvas, {0, -200}, *answer, "CheckCorrect");
        RecordAnswers(answer->onCorrect, answer->onIncorrect);
        Frame();
    }
    void TearDown() override {
        ForgetGateHost();
        PuzzleWidgetTest::TearDown();
    }
    // Focuses the field, types the text in one frame, and presses the check button.
    void Answer(const std::string& typed) {
        Tap({0, 200});
        RawInputEvent e;
        e.kind = RawInputKind::Text;
        e.text = typed;
        InputQueue::Push(e);
        Frame();
        TapObject(*check);
    }

    InputField* field = nullptr;
    EnterField* answer = nullptr;
    GameObject* check = nullptr;
};

class EntryCases : public EnterFieldTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(EntryCases, ComparesTrimmedAndWithoutCase) {
    const EntryCase& c = GetParam();
    answer->correctValue = c.correctValue;
    Answer(c.typed);
    ASSERT_EQ(field->text, c.typed);  // the field itself keeps what was typed
    EXPECT_EQ(answers, std::vector<std::string>{c.right ? "correct" : "incorrect"});
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EntryCases,
    testing::Values(EntryCase{"Paris", "Paris", true}, EntryCase{"Paris", "paris", true},
                    EntryCase{"Paris", "  paris  ", true}, EntryCase{"Paris", "\tPARIS\t", true},
                    EntryCase{"Paris", "Pa ris", false}, EntryCase{"Paris", "Paris.", false},
                    EntryCase{"Paris", "Pari", false}, EntryCase{" Paris", "Paris", false},
                    EntryCase{" Paris", " Paris", false}, EntryCase{"Paris ", "Paris ", false},
                    EntryCase{"New York", "new york", true}, EntryCase{"Été", "été", true},
                    EntryCase{"ÇA", "ça", true}, EntryCase{"Москва", "москва", true},
                    EntryCase{"42", " 42 ", true}, EntryCase{"", "   ", true}, EntryCase{"", "x", false}));

TEST_F(EnterFieldTest, NothingIsCheckedWhileTheGateIsClosed) {
    answer->correctValue = "Paris";
    bool open = false;
    OpenGateHost(*engine, [&open] { return open; });
    Answer("paris");
    EXPECT_TRUE(answers.empty());
    open = true;
    TapObject(*check);
    EXPECT_EQ(answers, std::vector<std::string>{"correct"});
}

TEST_F(EnterFieldTest, WithoutAnInputFieldItLogsAndRaisesNothing) {
    auto* lone = engine->CreateObject("Lone")->AddComponent<EnterField>();
    RecordAnswers(lone->onCorrect, lone->onIncorrect);
    Log::SetQuiet(true);
    lone->CheckCorrect();
    Log::SetQuiet(false);
    EXPECT_TRUE(LoggedProblemContaining("EnterField needs an InputField"));
    EXPECT_TRUE(answers.empty());
}

}  // namespace
