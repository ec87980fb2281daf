// A pressable control. A click (released over the button it went down on, with no drag between)
// raises `onClick` while the button is interactable. While a finger holds it, the button shows
// pressed: its object scales to 0.94 and everything it draws darkens slightly; while it is not
// interactable everything it draws is at 45 % opacity.
//
// The game's click handlers play the button sound themselves, after their own step (so switching
// sound effects off is silent), so a button plays it on its own only with `playClickSound`.
#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable {
public:
    static constexpr float PRESSED_SCALE = 0.94f;
    static constexpr float PRESSED_BRIGHTNESS = 0.85f;
    static constexpr float DISABLED_ALPHA = 0.45f;
    static constexpr const char* CLICK_SOUND = "button";

    Event<> onClick;
    bool playClickSound = false;

    // What a click does, when the button is interactable.
    void Click();
    bool IsPressed() const { return !fingers.empty(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisabled() override;

    // The game's default button sound, when the sound service is there.
    static void PlayButtonSound();

protected:
    // The button's own step of a click; a derived control adds its own.
    virtual void OnClicked() { onClick.Invoke(); }

private:
    void Release(int finger);

    std::vector<int> fingers;  // those holding it
    Vec3 restScale{1, 1, 1};
    Vec3 pressedScale{1, 1, 1};
};
