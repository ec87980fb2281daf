// Turns the walk cycle's animation events into the owning character's callbacks: the end of a
// step (OnFinish) and the footstep moment (OnFinish2). It sits on the animated body object.
#pragma once

#include <functional>

#include "platform/core/Component.h"

class FinishWalkingStep : public Component {
public:
    std::function<void()> onFinished;
    std::function<void()> onFinished2;

    void OnFinish();
    void OnFinish2();
};
