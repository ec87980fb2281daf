// A typed answer: on an object that also carries an InputField, CheckCorrect (bound to a button,
// or to the field's onEndEdit) compares the entry with `correctValue` without regard to case, the
// entry trimmed of surrounding white space (the correct value is not trimmed: one authored with a
// leading space never matches), and raises `onCorrect` or `onIncorrect`. Nothing happens while the
// puzzle's input gate is closed.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class EnterField : public Component {
public:
    std::string correctValue;
    Event<> onCorrect;
    Event<> onIncorrect;

    void CheckCorrect();
};
