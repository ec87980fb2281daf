/*
 * Replaces each axis set to preferred with the size UiLayout reports for the object and passes the
 * other through unchanged.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

void ContentSizeFitter::OnCreated() {
    RectTransform::Require(Object());
}

Vec2 ContentSizeFitter::Fit(Vec2 current) const {
    Vec2 size = current;
    // The width first: a wrapping text's height follows from it.
    if (horizontalFit == FitMode::PreferredSize) size.x = UiLayout::PreferredSize(Object(), current.x).x;
    // size.x is the width just fitted, or the current one when the horizontal axis is
    // unconstrained.
    if (verticalFit == FitMode::PreferredSize) size.y = UiLayout::PreferredSize(Object(), size.x).y;
    return size;
}

DECLARE_COMPONENT(ContentSizeFitter) {
    t.Base<Component>();
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit);
}
