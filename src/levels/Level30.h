// Level 30: pick numbers that add up to 12. Each tap on a numbered object puts the next order number
// (1 to 3) just in front of it; taps beyond the third are ignored. CheckComplete (the submit button)
// adds up the numbers written on the picked objects: 12 is right, whatever the number of picks.
// Anything else is wrong: the picks are forgotten at once, the order numbers go 1 s later, and then
// the level's ShuffleObjectPositions deals the objects out again.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TextLabel;

class Level30 : public Component {
public:
    static constexpr int TARGET_SUM = 12;
    static constexpr int MAX_PICKS = 3;
    static constexpr float RESTORE_SECONDS = 1;

    // --- set in the level ---
    Handle<TextLabel> numberLabel;  // hidden template of the order numbers
    Color numberColor{1, 1, 1, 1};

    // --- run-time state ---
    int currentNumber = 0;
    std::vector<Handle<GameObject>> clickedObjs;
    std::vector<Handle<GameObject>> numbers;
    bool playable = true;

    void OnClick(GameObject* obj);
    void CheckComplete();
};
