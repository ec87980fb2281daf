// The sound-effects switch, the same shape as the music switch. The click is played after the
// switch and effects are muted while off, so turning sound off is silent and turning it on is heard.
#pragma once

#include "platform/core/Component.h"

class ButtonSound : public Component {
public:
    Handle<GameObject> on;
    Handle<GameObject> off;

    void OnStart() override { UpdateUI(); }
    void UpdateUI();
    void OnClick();
};
