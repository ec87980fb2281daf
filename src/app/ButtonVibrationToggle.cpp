/*
 * Copies the stored vibration setting into the toggle at start and stores it again after a click.
 */
#include "app/ButtonVibrationToggle.h"

#include "app/Prefs.h"
#include "platform/core/Registry.h"

void ButtonVibrationToggle::OnStart() {
    ToggleButton::OnStart();
    SetIsOn(Prefs::GetVibrationEnabled());
}

void ButtonVibrationToggle::OnToggleClick() {
    // The base handles the click first, so the state stored below is the one that results from it.
    ToggleButton::OnToggleClick();
    Prefs::SetVibrationEnabled(isOn);
}

DECLARE_COMPONENT(ButtonVibrationToggle) {
    t.Base<ToggleButton>();
}
