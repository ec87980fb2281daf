// The music switch: shows `on` while music is enabled and `off` while it is not; a press switches
// the music, stores the new state (the music player does) and plays the button click.
#pragma once

#include "platform/core/Component.h"

class ButtonMusic : public Component {
public:
    Handle<GameObject> on;
    Handle<GameObject> off;

    void OnStart() override { UpdateUI(); }
    void UpdateUI();
    void OnClick();
};
