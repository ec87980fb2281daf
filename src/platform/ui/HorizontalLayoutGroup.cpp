/*
 * Registers the row layout, whose arranging is done by LinearLayoutGroup.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/Registry.h"

DECLARE_COMPONENT(HorizontalLayoutGroup) {
    t.Base<LinearLayoutGroup>();
}
