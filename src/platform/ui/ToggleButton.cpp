/*
 * Keeps the Image's sprite in step with `isOn`: at start, when code sets the state, and on a
 * click, which alone raises the events.
 */
#include "platform/ui/ToggleButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

void ToggleButton::OnStart() {
    UpdateSprite();
}

void ToggleButton::SetIsOn(bool on) {
    isOn = on;
    UpdateSprite();
}

void ToggleButton::UpdateSprite() {
    if (Image* image = GetComponent<Image>()) image->sprite = isOn ? onSprite : offSprite;
}

void ToggleButton::OnClicked() {
    // Comes first, so `onClick` listeners already see the new state.
    OnToggleClick();
    onClick.Invoke();
}

void ToggleButton::OnToggleClick() {
    if (!playClickSound) PlayButtonSound();  // a click sound the button already played is not played twice
    isOn = !isOn;
    // The state and the sprite are settled before listeners run, so a handler that calls SetIsOn
    // has the last word.
    UpdateSprite();
    onValueChanged.Invoke(isOn);
}

DECLARE_COMPONENT(ToggleButton) {
    t.Base<Button>();
    t.Field("isOn", &ToggleButton::isOn);
    t.Field("onSprite", &ToggleButton::onSprite);
    t.Field("offSprite", &ToggleButton::offSprite);
    t.Field("onValueChanged", &ToggleButton::onValueChanged);
    t.Method("SetIsOn", &ToggleButton::SetIsOn);
}
