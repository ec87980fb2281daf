// How the puzzle dialogs' panels appear: from a third of their size a little past full size, then
// settling at full size. The dialog is usable at once; the animation never blocks input.
#pragma once

class GameObject;

struct DialogPopIn {
    static constexpr float FROM = 0.3f;
    static constexpr float OVERSHOOT = 1.05f;
    static constexpr float GROW_SECONDS = 0.25f;
    static constexpr float SETTLE_SECONDS = 0.07f;

    static void Play(GameObject* content);
};
