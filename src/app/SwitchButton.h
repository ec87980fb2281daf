// A menu switch shown by two objects: `on` while the switch is on, `off` while it is off. A press
// flips the switch, shows the new state and plays the button click (after the switch, so a sound
// switch turned off is silent and turned on is heard). The music and sound switches are its kinds.
#pragma once

#include "platform/core/Component.h"

class SwitchButton : public Component {
public:
    Handle<GameObject> on;
    Handle<GameObject> off;

    void OnStart() override { UpdateUI(); }
    void UpdateUI();
    void OnClick();

protected:
    virtual bool IsOn() const = 0;
    virtual void Switch(bool turnOn) = 0;
};
