// Two buttons and a light beside the lower one. Every press is written down: the upper button as
// 0, the lower one as 1 while its light is green and as 0 while it is orange; the presses must
// read 0 0 0 1 1 1 1 1. The sixth press turns the light orange for 2.5 s, and a lower press that
// makes the seventh entry is written without a check, so hurrying on through the orange fails at
// the eighth. A wrong press shows the wrong answer and, 1 s later, clears the counters, the list
// and the light. Presses during that second are ignored.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

class Level44 : public Component {
public:
    const Sprite* orange = nullptr;
    const Sprite* green = nullptr;
    Handle<SpriteRenderer> belowRenderer;  // the lower light, green at first
    Handle<TextLabel> number1;             // presses of the upper button, hidden at first
    Handle<TextLabel> number2;             // presses of the lower button, hidden at first

    std::vector<int> clicked;
    bool playable = true;
    int numAbove = 0;
    int numBelow = 0;

    void AboveClick();
    void BelowClick();

private:
    void Check();
    void Restore();
    static void ShowCount(const Handle<TextLabel>& label, int count);

    TaskId backToGreen = 0;
};
