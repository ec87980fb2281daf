// Level 81: press blue ten times, then red. The blue counter skips 6 (it reads 1 2 3 4 5 7 8 9 10
// 11), so a player who stops when it reads 10 has pressed nine times. Red with exactly ten blue
// presses solves the level; any other red press is wrong and, after a second, both counters start
// again from nothing.
#pragma once

#include "platform/core/Component.h"

class TextLabel;

class Level81 : public Component {
public:
    static constexpr int BLUE_GOAL = 10;
    static constexpr int SKIPPED_AFTER = 5;  // the counter jumps from 5 to 7
    static constexpr float RESTORE_SECONDS = 1;

    // --- set in the level ---
    Handle<TextLabel> text1;  // the blue counter, hidden at first
    Handle<TextLabel> text2;  // the red counter, hidden at first

    // --- run-time state ---
    int32_t blueClick = 0;
    int32_t redClick = 0;
    bool interactable = true;

    void OnBlueClick();
    void OnRedClick();

private:
    void Restore();
};
