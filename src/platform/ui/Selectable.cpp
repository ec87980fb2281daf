/*
 * Answers afresh on each call from the control's own flag, its active state and the groups'
 * combined effect, so a change in a group needs no notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(Object()).interactable;
}

DECLARE_COMPONENT(Selectable) {
    t.Base<Component>();
    t.Field("interactable", &Selectable::interactable);
    t.Method("SetInteractable", &Selectable::SetInteractable);
    t.Property("isInteractable", &Selectable::IsInteractable);
}
