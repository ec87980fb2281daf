// A two-state button: `isOn`, shown by `onSprite` or `offSprite` on the Image of its own object.
// Its click is the toggle's own step, OnToggleClick: the button sound, `isOn` inverted, the sprite
// updated, then `onValueChanged(isOn)`; after that `onClick` is raised as for any button. A derived
// control that adds a step of its own overrides OnToggleClick and calls this one first; its OnStart
// calls ToggleButton::OnStart, which shows the sprite of the current state.
#pragma once

#include "platform/core/Event.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"

class ToggleButton : public Button {
public:
    bool isOn = true;
    const Sprite* onSprite = nullptr;
    const Sprite* offSprite = nullptr;
    Event<bool> onValueChanged;

    void OnStart() override;

    // Sets the state and shows it, without raising onValueChanged.
    void SetIsOn(bool on);
    void UpdateSprite();

protected:
    void OnClicked() override;
    virtual void OnToggleClick();
};
