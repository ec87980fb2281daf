/*
 * Asks the gate at the moment of the press: one made while input is paused is dropped, not raised
 * later.
 */
#include "puzzle/components/OnMouseDownEvent.h"

#include "platform/core/Registry.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/components/PuzzleInput.h"

void OnMouseDownEvent::OnPointerPressed() {
    if (PuzzleHost::Interactable()) onMouseDown.Invoke();
}

DECLARE_COMPONENT(OnMouseDownEvent) {
    t.Base<Component>();
    t.Field("onMouseDown", &OnMouseDownEvent::onMouseDown);
}
