// The vibration switch: a two-state toggle whose state is stored under "vibration_enabled". It is
// shown and stored only; the game never vibrates.
#pragma once

#include "platform/ui/ToggleButton.h"

class ButtonVibrationToggle : public ToggleButton {
public:
    void OnStart() override;

protected:
    void OnToggleClick() override;
};
