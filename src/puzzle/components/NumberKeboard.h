// A numeric keypad with a display, Clear and OK, for levels whose answer is a number. The scene binds
// each digit key's click to OnClick with its digit, and the Clear and OK keys to Clear and OK; OK
// compares the display's text with `correctValue` as text (so 041 is not 41) and raises `onCorrect`
// or `onIncorrect`. Once the right number is confirmed the keypad is dead. It does not ask the
// puzzle's input gate: the feedback its events lead to keeps its own.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Label.h"

class NumberKeboard : public Component {
public:
    std::string correctValue;
    int maxNumbers = 10;        // most digits the player can type
    Handle<Label> displayText;  // its text in the scene is what the display shows at the start
    Event<> onCorrect;
    Event<> onIncorrect;
    bool clicked = false;    // a digit was typed since the start or the last Clear
    bool corrected = false;  // the right number was confirmed

    void OnClick(int number);
    void Clear();
    void OK();

private:
    // The display, or null with an error in the log (once) when the scene left it unset.
    Label* Display();
    // Digits the player typed since the start or the last Clear; the display's initial text
    // ("0") is not the player's, so it does not count against the limit.
    int TypedDigits() const;

    bool reportedMissingDisplay = false;
};
