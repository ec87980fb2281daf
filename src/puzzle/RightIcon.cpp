/*
 * Sets the icon's scale to zero at start, then tweens it to SHOWN_SCALE.
 */
#include "puzzle/RightIcon.h"

#include "platform/core/Registry.h"
#include "platform/time/Tween.h"

void RightIcon::OnStart() {
    Object()->localScale = {0, 0, 0};
    DoScale(Object(), SHOWN_SCALE, GROW_SECONDS);
}

DECLARE_COMPONENT(RightIcon) {
    t.Base<Component>();
}
