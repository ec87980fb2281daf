// The sound-effects switch: effects are muted while it is off.
#pragma once

#include "app/SwitchButton.h"

class ButtonSound : public SwitchButton {
protected:
    bool IsOn() const override;
    void Switch(bool turnOn) override;
};
