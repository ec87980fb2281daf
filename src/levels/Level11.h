// Level 11: six pictures dealt out in a random order; each tap puts the next order number beside
// the tapped picture. Taps three to five must hit objs[2], objs[3] and objs[4], and the last object
// of `objs` must not be among the first five taps; then the fifth tap solves the level. The first two
// taps may be any of the others. A sixth tap is always wrong: the numbers go 1 s later, the order
// starts again at 1 and the pictures are dealt out afresh.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TextLabel;

class Level11 : public Component {
public:
    static constexpr float RESTORE_SECONDS = 1;

    // --- set in the level ---
    std::vector<Handle<GameObject>> objs;  // in the order the answer expects; the last one is the odd one out
    Handle<TextLabel> numberLabel;         // hidden template of the order numbers

    // --- run-time state ---
    int currentNumber = 1;
    std::vector<Handle<GameObject>> clickedObjs;
    std::vector<Handle<GameObject>> numbers;
    std::vector<Vec3> positions;
    bool playable = true;

    void OnStart() override;
    void OnClick(GameObject* obj);
    void RandomObjPositions();

private:
    bool TapsAreRight() const;
};
