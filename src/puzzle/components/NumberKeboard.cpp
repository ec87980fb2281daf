/*
 * The display's own text is the entry: OnClick builds it, Clear resets it and OK compares it.
 * `clicked` tells typed digits from the text that was there before, and `corrected` makes all
 * three do nothing once the answer is confirmed.
 */
#include "puzzle/components/NumberKeboard.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

Label* NumberKeboard::Display() {
    if (displayText) return displayText.Get();
    if (!reportedMissingDisplay) Log::Error(Object()->Path(), ": NumberKeboard has no displayText");
    reportedMissingDisplay = true;
    return nullptr;
}

int NumberKeboard::TypedDigits() const {
    // With `clicked` false the text is not the player's and counts as 0 digits, so the first digit
    // gets through even if the initial text is long.
    return clicked && displayText ? static_cast<int>(displayText->text.size()) : 0;
}

void NumberKeboard::OnClick(int number) {
    if (corrected) return;
    Label* display = Display();
    // Tested before the digit is added: with maxNumbers 2, typing 4, 1, 7 leaves "41".
    if (!display || TypedDigits() >= maxNumbers) return;
    std::string digits = std::to_string(number);
    // The first digit replaces what the display showed (its initial 0, or 0 after Clear).
    display->SetText(clicked ? display->text + digits : digits);
    clicked = true;
}

void NumberKeboard::Clear() {
    if (corrected) return;
    if (Label* display = Display()) display->SetText("0");
    clicked = false;
}

void NumberKeboard::OK() {
    if (corrected) return;
    Label* display = Display();
    if (!display) return;
    // Whether anything was typed is not asked, so an untouched "0" is right when correctValue is
    // "0".
    if (display->text == correctValue) {
        // Set before the event, so a handler that calls back into the keypad already finds it
        // dead.
        corrected = true;
        onCorrect.Invoke();
    } else {
        onIncorrect.Invoke();
    }
}

DECLARE_COMPONENT(NumberKeboard) {
    t.Base<Component>();
    t.Field("correctValue", &NumberKeboard::correctValue);
    t.Field("maxNumbers", &NumberKeboard::maxNumbers);
    t.Field("displayText", &NumberKeboard::displayText);
    t.Field("onCorrect", &NumberKeboard::onCorrect);
    t.Field("onIncorrect", &NumberKeboard::onIncorrect);
    t.Field("clicked", &NumberKeboard::clicked);
    t.Field("corrected", &NumberKeboard::corrected);
    t.Method("OnClick", &NumberKeboard::OnClick);
    t.Method("Clear", &NumberKeboard::Clear);
    t.Method("OK", &NumberKeboard::OK);
}
