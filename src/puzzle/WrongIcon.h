// The wrong-answer icon: it pops up with the wrong-answer sound and shrinks away again, so it is on
// screen for about a second; the object itself stays (scaled to nothing) until the scene reloads.
#pragma once

#include "platform/core/Component.h"

class WrongIcon : public Component {
public:
    static constexpr float SHOWN_SCALE = 0.8f;
    static constexpr float TWEEN_SECONDS = 0.4f;
    static constexpr float SHRINK_DELAY_SECONDS = 0.6f;
    static constexpr const char* SOUND = "wrong";

    void OnStart() override;
};
