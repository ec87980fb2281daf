/*
 * Registers the two events by name, on top of what Component registers.
 */
#include "platform/core/ActivationEvents.h"

#include "platform/core/Registry.h"

DECLARE_COMPONENT(ActivationEvents) {
    t.Base<Component>();
    t.Field("onEnabled", &ActivationEvents::onEnabled);
    t.Field("onDisabled", &ActivationEvents::onDisabled);
}
