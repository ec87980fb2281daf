#include "puzzle/components/OnMouseUpEvent.h"

#include "platform/core/Registry.h"
#include "puzzle/components/PuzzleInput.h"

void OnMouseUpEvent::OnPointerReleased() {
    if (PuzzleInput::Interactable()) onMouseUp.Invoke();
}

void OnMouseUpEvent::OnPointerClicked() {
    if (PuzzleInput::Interactable()) onMouseUpAsButton.Invoke();
}

DECLARE_COMPONENT(OnMouseUpEvent) {
    t.Base<Component>();
    t.Field("onMouseUp", &OnMouseUpEvent::onMouseUp);
    t.Field("onMouseUpAsButton", &OnMouseUpEvent::onMouseUpAsButton);
}
