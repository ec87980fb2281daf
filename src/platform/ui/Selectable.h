// The base of the interface's controls (buttons, toggles, input fields): an `interactable` flag
// that, with the groups above, decides whether the control takes pointer input at all. A control
// that is not interactable still catches the press (nothing behind it gets it) but does nothing.
// Controls take presses and clicks, never drags: a drag that starts on a control goes to whatever
// above it takes drags (a scroll view), and cancels the control's click.
#pragma once

#include "platform/core/Component.h"

class Selectable : public Component {
public:
    bool interactable = true;

    // Interactable, enabled, and every group above it interactable.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }

    bool ReceivesInterfacePointer() const override { return true; }
};
