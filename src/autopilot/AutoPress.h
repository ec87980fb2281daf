// Presses one button of a scene as a person would, once it can: the button whose click the scene
// binds to the handler `method` (the home screen's play, the lobby's start), `delay` seconds after
// the scene starts, and again every RETRY_SECONDS while the scene stays (a press the fader
// swallowed). A house advertisement in the way is closed first. Autoplay puts one on the home
// screen and on the lobby; without --autoplay no scene has one.
#pragma once

#include <string>

#include "autopilot/PointerHand.h"
#include "platform/core/Component.h"

class Button;

class AutoPress : public Component {
public:
    static constexpr float RETRY_SECONDS = 2;

    std::string method;
    float delay = 1;
    int presses = 0;

    void OnStart() override;
    void OnUpdate() override;

private:
    PointerHand hand;
    Handle<Button> button;
    float nextPress = 0;
};
