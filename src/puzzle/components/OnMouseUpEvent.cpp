/*
 * Maps the two release callbacks to two events. Each asks the gate for itself, so if a handler of
 * the first closes it, the second is not raised.
 */
#include "puzzle/components/OnMouseUpEvent.h"

#include "platform/core/Registry.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/components/PuzzleInput.h"

void OnMouseUpEvent::OnPointerReleased() {
    if (PuzzleHost::Interactable()) onMouseUp.Invoke();
}

void OnMouseUpEvent::OnPointerClicked() {
    if (PuzzleHost::Interactable()) onMouseUpAsButton.Invoke();
}

DECLARE_COMPONENT(OnMouseUpEvent) {
    t.Base<Component>();
    t.Field("onMouseUp", &OnMouseUpEvent::onMouseUp);
    t.Field("onMouseUpAsButton", &OnMouseUpEvent::onMouseUpAsButton);
}
