/*
 * Forwards two registered methods to optional callbacks, which Player fills in at its start; a
 * call without a callback does nothing.
 */
#include "characters/FinishJumpingVent.h"

#include "platform/core/Registry.h"

void FinishJumpingVent::OnFinishJumpingIn() {
    if (onFinishedIn) onFinishedIn();
}

void FinishJumpingVent::OnFinishJumpingOut() {
    if (onFinishedOut) onFinishedOut();
}

DECLARE_COMPONENT(FinishJumpingVent) {
    t.Base<Component>();
    t.Method("OnFinishJumpingIn", &FinishJumpingVent::OnFinishJumpingIn);
    t.Method("OnFinishJumpingOut", &FinishJumpingVent::OnFinishJumpingOut);
}
