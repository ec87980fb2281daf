// Level 73: a ball is dragged onto one of four places in a row, then the place where its
// reflection belongs is tapped: the row is mirrored about its middle, so place i pairs with place
// 3 - i. A tap shows the reflection where it was tapped; a wrong one also shows one of two
// reactions, then after a second the reflection and the reaction go. The placed ball stays put for
// the next try.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class Level73 : public Component {
public:
    static constexpr int32_t SLOTS = 4;
    static constexpr float SNAP_DISTANCE = 0.5f;
    static constexpr float SNAP_SECONDS = 0.15f;
    static constexpr float RESTORE_SECONDS = 1;

    // --- set in the level ---
    std::vector<Handle<GameObject>> slots;  // the places in the row, left to right
    Handle<GameObject> zero;                // the draggable ball, with a circle collider
    Handle<GameObject> myZero;              // its reflection, hidden at first
    Handle<GameObject> wrong1, wrong2;      // the two reactions to a wrong place

    // --- run-time state ---
    bool completeDraging = false;
    int32_t slotIndex = 0;
    bool interactable = true;

    void OnStart() override;
    void OnZeroMouseUp();
    void OnClick(int32_t clickIndex);
    void ResetGame();

    // The place that mirrors `slot` in the row.
    static int32_t MirrorOf(int32_t slot) { return SLOTS - 1 - slot; }

private:
    bool broken = false;  // fewer places than the rule needs
};
