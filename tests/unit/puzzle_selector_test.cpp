// The number selector: minus and plus buttons and a check button, pressed by taps on real buttons
// bound to its handlers, with the number shown on a world-space text. Minus stops at the lowest
// number, plus has no ceiling, the check can be pressed any number of times.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/TextLabel.h"
#include "puzzle/components/NumberSelector.h"
#include "puzzle_widget_fixture.h"

namespace {

struct SelectorCase {
    const char* what;
    int defaultValue;
    int minValue;
    const char* presses;  // - minus, + plus, K check
    int value;
    std::vector<std::string> answers;
    // Rows that leave this out never press K, so the default of 3 has no effect on their result;
    // the row that checks answers passes its own.
    int correctValue = 3;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SelectorCase. A failing row then prints its description, which its test name does not carry.
void PrintTo(const SelectorCase& c, std::ostream* os) {
    *os << c.what;
}

class SelectorTest : public PuzzleWidgetTest {
protected:
    // The selector's fields are set only after AddComponent, so its default has to be taken up
    // later than that. The closing Frame comes last, once fields, buttons and listeners are all in
    // place.
    void Build(int defaultValue, int minValue, int correctValue) {
        GameObject* canvas = MakeCanvas();
        GameObject* holder = engine->CreateObject("Selector");
        selector = holder->AddComponent<NumberSelector>();
        text = engine->CreateObject("Number", holder)->AddComponent<TextLabel>();
        selector->text = text;
        selector->defaultValue = defaultValue;
        selector->minValue = minValue;
        selector->correctValue = correctValue;
        // Handlers are named by strings, so the compiler does not notice when one of these methods
        // is renamed in NumberSelector.
        minus = MakeHandlerButton("Minus", canvas, {-200, 0}, *selector, "OnLeftClick");
        plus = MakeHandlerButton("Plus", canvas, {200, 0}, *selector, "OnRightClick");
        check = MakeHandlerButton("Check", canvas, {0, -200}, *selector, "CheckCorrect");
        RecordAnswers(selector->onCorrect, selector->onIncorrect);
        Frame();
    }
    void Press(const std::string& presses) {
        // Any character other than - and + presses the check button, so a typing slip in a row
        // counts as K.
        for (char p : presses) TapObject(p == '-' ? *minus : p == '+' ? *plus : *check);
    }

    NumberSelector* selector = nullptr;
    TextLabel* text = nullptr;
    GameObject* minus = nullptr;
    GameObject* plus = nullptr;
    GameObject* check = nullptr;
};

class SelectorCases : public SelectorTest, public testing::WithParamInterface<SelectorCase> {};

TEST_P(SelectorCases, StepsWithinItsFloorAndChecks) {
    const SelectorCase& c = GetParam();
    Build(c.defaultValue, c.minValue, c.correctValue);
    Press(c.presses);
    EXPECT_EQ(selector->value, c.value);
    EXPECT_EQ(text->text, std::to_string(c.value));
    EXPECT_EQ(answers, c.answers);
}

const std::vector<std::string> NONE;

// In the row with checks the number starts at 1 and the right one is 3: K at 1 is wrong, + and K
// at 2 is wrong, + and two K at 3 are right twice, - and K at 2 is wrong, which leaves 2. Tests
// are named by index because googletest names cannot hold the spaces of the descriptions, so a row
// inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Presses, SelectorCases,
    testing::Values(SelectorCase{"starts at its default", 5, 0, "", 5, NONE},
                    SelectorCase{"minus and plus step by one", 5, 0, "--+", 4, NONE},
                    SelectorCase{"minus stops at the lowest number", 2, 1, "----", 1, NONE},
                    SelectorCase{"a negative floor", 0, -2, "----", -2, NONE},
                    SelectorCase{"plus has no ceiling", 98, 0, "+++++", 103, NONE},
                    SelectorCase{"a default below the floor is shown, minus lifts it to the floor", -5, 0,
                                 "-", 0, NONE},
                    SelectorCase{"the check tells right and wrong as often as it is pressed",
                                 1,
                                 0,
                                 "K+K+KK-K",
                                 2,
                                 {"incorrect", "incorrect", "correct", "correct", "incorrect"},
                                 3}),
    [](const testing::TestParamInfo<SelectorCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(SelectorTest, SetValueShowsAnyNumberAndTheButtonsGoOnFromIt) {
    // The right answer lies below the floor of 0, so the check can only succeed if SetValue leaves
    // -7 unclamped.
    Build(0, 0, -7);
    selector->SetValue(-7);
    EXPECT_EQ(text->text, "-7");
    Press("K");
    EXPECT_EQ(answers, std::vector<std::string>{"correct"});
    Press("-");
    EXPECT_EQ(selector->value, 0);  // minus never goes below the floor, wherever it starts
}

TEST_F(SelectorTest, PlusAtTheLargestNumberStaysThereInsteadOfWrapping) {
    // With the floor at the smallest int, both ends of the range are tested on one selector. A
    // step past either end would be signed overflow, which is undefined in C++, so the limit has
    // to be tested before the step is taken.
    Build(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 0);
    Press("+");
    EXPECT_EQ(selector->value, std::numeric_limits<int32_t>::max());
    // SetValue jumps to the other end, which single presses could not reach in reasonable time.
    selector->SetValue(std::numeric_limits<int32_t>::min());
    Press("-");
    EXPECT_EQ(selector->value, std::numeric_limits<int32_t>::min());
}

}  // namespace
