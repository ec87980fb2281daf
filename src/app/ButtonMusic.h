// The music switch: a press switches the music, and the music player stores the new state.
#pragma once

#include "app/SwitchButton.h"

class ButtonMusic : public SwitchButton {
protected:
    bool IsOn() const override;
    void Switch(bool turnOn) override;
};
