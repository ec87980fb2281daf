/*
 * Reads the button's state at each pointer-over callback and remembers no press, so sliding onto
 * the collider with button 0 down counts.
 */
#include "puzzle/components/OnMouseHeldEvent.h"

#include "platform/core/Registry.h"
#include "platform/input/Input.h"

void OnMouseHeldEvent::OnPointerOver() {
    if (Input::GetMouseButton(0)) onMouseHeld.Invoke();
}

DECLARE_COMPONENT(OnMouseHeldEvent) {
    t.Base<Component>();
    t.Field("onMouseHeld", &OnMouseHeldEvent::onMouseHeld);
}
