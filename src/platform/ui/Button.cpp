/*
 * Turns pointer events into a held look and a click. The first finger down saves the object's
 * scale and shrinks it, later fingers only join the list, and the last one lifted, or a disable,
 * puts the scale back through Release. Clicks arrive separately and go through Click, which checks
 * interactability before the optional sound and the OnClicked hook.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/PointerEventData.h"

#if __has_include("platform/audio/Audio.h")
#include "platform/audio/Audio.h"
#define TRICKSTERS_HAS_AUDIO 1
#endif

void Button::PlayButtonSound() {
#ifdef TRICKSTERS_HAS_AUDIO
    Audio::PlayEffect(CLICK_SOUND);
#endif
}

void Button::Click() {
    if (!IsInteractable()) return;
    if (playClickSound) PlayButtonSound();
    OnClicked();
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    if (fingers.empty()) {
        // Saved for the first finger only: a second one would store the shrunken scale as the rest
        // scale, and the button would stay small.
        restScale = Object()->localScale;
        pressedScale = {restScale.x * PRESSED_SCALE, restScale.y * PRESSED_SCALE, restScale.z};
        Object()->localScale = pressedScale;
    }
    if (std::find(fingers.begin(), fingers.end(), data.finger) == fingers.end())
        fingers.push_back(data.finger);
}

void Button::OnPointerUp(const PointerEventData& data) {
    Release(data.finger);
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnDisabled() {
    while (!fingers.empty()) Release(fingers.front());
}

void Button::Release(int finger) {
    auto it = std::find(fingers.begin(), fingers.end(), finger);
    if (it == fingers.end()) return;
    fingers.erase(it);
    // Only when nothing else (a pop-in tween) has set the scale meanwhile: then that owns it.
    if (fingers.empty() && Object()->localScale == pressedScale) Object()->localScale = restScale;
}

DECLARE_COMPONENT(Button) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Field("playClickSound", &Button::playClickSound);
    t.Method("Click", &Button::Click);
    t.Property("isPressed", &Button::IsPressed);
}
