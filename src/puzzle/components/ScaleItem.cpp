/*
 * Registers the record's fields by name, so components can hold it as a registered value.
 */
#include "puzzle/components/ScaleItem.h"

#include "platform/core/Registry.h"

DECLARE_RECORD(ScaleItem) {
    t.Field("enabled", &ScaleItem::enabled);
    t.Field("scaleNormal", &ScaleItem::scaleNormal);
    t.Field("scaleTo", &ScaleItem::scaleTo);
    t.Field("time", &ScaleItem::time);
}
