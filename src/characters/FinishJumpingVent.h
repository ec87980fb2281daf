// Turns the end events of the human's vent jumps into its callbacks. It sits on the animated body.
#pragma once

#include <functional>

#include "platform/core/Component.h"

class FinishJumpingVent : public Component {
public:
    std::function<void()> onFinishedIn;
    std::function<void()> onFinishedOut;

    void OnFinishJumpingIn();
    void OnFinishJumpingOut();
};
