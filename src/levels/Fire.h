// One fire of a campfire level. Every fire carries its own RightAnswer and WrongAnswer, is dragged
// by a DragManager, and its release is bound to Check: a fire let go within 1.3 of another merges
// with it, the bigger (or the equal) one growing by a third of the smaller one's size while the
// smaller one goes. A tap on a fire (press and release less than 10 pixels apart) is the answer:
// right when it is the only fire left, wrong while there are more.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Fire : public Component {
public:
    static constexpr float MERGE_DISTANCE = 1.3f;
    static constexpr float MERGE_SECONDS = 0.2f;
    static constexpr float TAP_LIMIT_PIXELS = 10;

    Vec3 beginPosition;  // screen pixels of the last press

    void Check();

    void OnPointerPressed() override;
    void OnPointerClicked() override;
};
