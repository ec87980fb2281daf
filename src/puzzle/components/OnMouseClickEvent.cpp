/*
 * Stores the press point in screen coordinates and compares the release with it, so the tap limit
 * does not depend on the camera's zoom. The press is stored even while input is paused; the gate
 * is asked at the click.
 */
#include "puzzle/components/OnMouseClickEvent.h"

#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/components/PuzzleInput.h"

void OnMouseClickEvent::OnPointerPressed() {
    beginPosition = Vec3(Input::MousePosition());
}

void OnMouseClickEvent::OnPointerClicked() {
    if (!PuzzleHost::Interactable()) return;
    if (Vec3::Distance(Vec3(Input::MousePosition()), beginPosition) < TAP_DISTANCE) onMouseClick.Invoke();
}

DECLARE_COMPONENT(OnMouseClickEvent) {
    t.Base<Component>();
    t.Field("onMouseClick", &OnMouseClickEvent::onMouseClick);
    t.Field("beginPosition", &OnMouseClickEvent::beginPosition);
}
