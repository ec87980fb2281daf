/*
 * Registers the component with LinearLayoutGroup as base, adding no fields.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/Registry.h"

DECLARE_COMPONENT(VerticalLayoutGroup) {
    t.Base<LinearLayoutGroup>();
}
