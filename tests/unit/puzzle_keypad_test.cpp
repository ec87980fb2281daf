// The number keypad: digit keys, Clear and OK pressed by taps on real buttons bound to its
// handlers. The display shows what was typed; the first digit replaces the display's initial text;
// the length limit counts only the digits typed, so a one-digit keypad still takes its digit over
// the initial "0"; OK compares the display with the correct value as text and raises one event;
// once the right number is confirmed nothing changes any more.
#include <gtest/gtest.h>

#include "puzzle/components/NumberKeboard.h"
#include "puzzle_widget_fixture.h"

namespace {

// One row of the table at the end. Rows fill the fields by position, so a new field belongs at the
// end or every row must change. `display` and `answers` describe the state after the last key;
// nothing is checked between keys.
struct KeypadCase {
    const char* what;
    const char* initialDisplay;
    int maxNumbers;
    const char* correctValue;
    const char* keys;  // digits, C for Clear, K for OK
    const char* display;
    std::vector<std::string> answers;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeypadCase. A failing row then prints its sentence instead of its raw bytes.
void PrintTo(const KeypadCase& c, std::ostream* os) {
    *os << c.what;
}

// The base is already a googletest fixture, so only the parameter interface is added here.
class KeypadTest : public PuzzleWidgetTest, public testing::WithParamInterface<KeypadCase> {
protected:
    // The base runs first because the engine used below comes from it. The values that differ by
    // row are left to the test body.
    void SetUp() override {
        PuzzleWidgetTest::SetUp();
        GameObject* canvas = MakeCanvas();
        keypad = engine->CreateObject("Keypad", canvas)->AddComponent<NumberKeboard>();
        display = MakeRect("Display", canvas, {0, 300}, {600, 100})->Object()->AddComponent<Label>();
        keypad->displayText = display;
        // Pushed in the order 0 to 9, so the index in `digitKeys` is the digit itself, which Press
        // relies on. The keys stand 100 apart: digit 0 at x = -450, digit 7 at 250.
        for (int digit = 0; digit <= 9; ++digit)
            digitKeys.push_back(MakeHandlerButton("Key" + std::to_string(digit), canvas,
                                                  {-450.0f + digit * 100, 0}, *keypad, "OnClick", digit));
        clearKey = MakeHandlerButton("Clear", canvas, {-200, -200}, *keypad, "Clear");
        okKey = MakeHandlerButton("OK", canvas, {200, -200}, *keypad, "OK");
        RecordAnswers(keypad->onCorrect, keypad->onIncorrect);
    }
    // Any character other than C and K must be a digit: it becomes an index without a check ('7' -
    // '0' = 7), and another character would read outside `digitKeys`.
    void Press(const std::string& keys) {
        for (char key : keys) {
            if (key == 'C')
                TapObject(*clearKey);
            else if (key == 'K')
                TapObject(*okKey);
            else
                TapObject(*digitKeys[key - '0']);
        }
    }

    NumberKeboard* keypad = nullptr;
    Label* display = nullptr;
    std::vector<GameObject*> digitKeys;
    GameObject* clearKey = nullptr;
    GameObject* okKey = nullptr;
};

TEST_P(KeypadTest, TypesClearsAndConfirms) {
    const KeypadCase& c = GetParam();
    display->text = c.initialDisplay;
    keypad->maxNumbers = c.maxNumbers;
    keypad->correctValue = c.correctValue;
    // The row's values are set before this frame and the taps, so both run with them.
    Frame();
    Press(c.keys);
    EXPECT_EQ(display->text, c.display);
    // Comparing whole lists checks count and order too. "43KC42K" against 42 gives "incorrect" at
    // the first K, then "correct" at the second; an event raised twice would fail.
    EXPECT_EQ(answers, c.answers);
}

const std::vector<std::string> NONE;
const std::vector<std::string> RIGHT{"correct"};
const std::vector<std::string> WRONG{"incorrect"};

// Tests are named by row index, since the sentences are not valid test names; inserting a row
// renames those after it. With a limit of 3, "12345C9K" shows 123, drops 4 and 5, goes back to 0
// and ends at 9.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadTest,
    testing::Values(
        KeypadCase{"digits replace the initial 0, then append", "0", 10, "42", "42", "42", NONE},
        KeypadCase{"the right number raises onCorrect once", "0", 10, "42", "42K", "42", RIGHT},
        KeypadCase{"after the right number keys, Clear and OK do nothing", "0", 10, "42", "42K7CKK", "42",
                   RIGHT},
        KeypadCase{"a wrong number keeps its digits", "0", 10, "42", "43K", "43", WRONG},
        KeypadCase{
            "a wrong try, Clear and the right one", "0", 10, "42", "43KC42K", "42", {"incorrect", "correct"}},
        KeypadCase{"OK on the untouched display compares its initial text", "0", 10, "0", "K", "0", RIGHT},
        KeypadCase{"a leading 0 typed makes 041, which is not 41", "0", 10, "41", "041K", "041", WRONG},
        KeypadCase{"41 is not 041 either", "0", 10, "041", "41K", "41", WRONG},
        KeypadCase{"three digits fill a three-digit keypad", "0", 3, "123", "12345", "123", NONE},
        KeypadCase{"after Clear the display is 0 and the next digit replaces it", "0", 3, "9", "12345C9K",
                   "9", RIGHT},
        KeypadCase{"Clear alone shows 0", "0", 3, "", "12C", "0", NONE},
        KeypadCase{"a one-digit keypad takes its digit over the initial 0", "0", 1, "7", "7", "7", NONE},
        KeypadCase{"a one-digit keypad takes no second digit", "0", 1, "7", "78K", "7", RIGHT},
        KeypadCase{"a one-digit keypad takes a digit again after Clear", "0", 1, "5", "7C5K", "5", RIGHT},
        KeypadCase{"the first digit replaces any initial display", "???", 2, "12", "123K", "12", RIGHT},
        KeypadCase{"the initial display does not count against the limit", "0000", 2, "12", "123K", "12",
                   RIGHT}),
    [](const testing::TestParamInfo<KeypadCase>& info) { return "case" + std::to_string(info.index); });

// The handlers are called directly, as this keypad has no buttons.
TEST_F(PuzzleWidgetTest, AKeypadWithoutADisplayLogsAndIgnoresItsKeys) {
    auto* keypad = engine->CreateObject("Keypad")->AddComponent<NumberKeboard>();
    RecordAnswers(keypad->onCorrect, keypad->onIncorrect);
    // Quiet only around the calls that are expected to log; the problem is still recorded for the
    // check below.
    Log::SetQuiet(true);
    keypad->OnClick(4);
    keypad->OK();
    keypad->Clear();
    Log::SetQuiet(false);
    EXPECT_TRUE(LoggedProblemContaining("NumberKeboard has no displayText"));
    // Without a display, OK raises neither event, not even the incorrect one.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(keypad->clicked);
}

}  // namespace
