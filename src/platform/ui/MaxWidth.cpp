/*
 * Compares the parent's width with the last one fitted, on enabling and on each update, and
 * rewrites the size delta only when it differs.
 */
#include "platform/ui/MaxWidth.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

void MaxWidth::Fit() {
    RectTransform* rect = RectTransform::Of(Object());
    RectTransform* parent = Object()->Parent() ? RectTransform::Of(Object()->Parent()) : nullptr;
    if (!rect || !parent) return;
    float parentWidth = parent->Size().x;
    if (parentWidth == fittedParentWidth) return;  // most frames: nothing to do
    fittedParentWidth = parentWidth;
    // With `maxWidth` 1080, a 1920 parent gives -840 and a 1080 wide element; an 800 parent gives
    // min(0, 280) = 0, the full width.
    rect->sizeDelta.x = std::min(0.0f, maxWidth - parentWidth);
}

DECLARE_COMPONENT(MaxWidth) {
    t.Base<Component>();
    t.Field("maxWidth", &MaxWidth::maxWidth).Within(1, 16384);
}
