/*
 * Sizes an image to its sprite, or finds the centred part of its rectangle that keeps the sprite's
 * proportions.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform::Require(Object())->SetSize(sprite->nativeSize * 100);
}

Rect Image::DrawnRect() const {
    const RectTransform* r = GetRectTransform();
    if (!r) return {};
    Rect area = r->GetRect();
    if (!preserveAspect || !sprite || sprite->nativeSize.x <= 0 || sprite->nativeSize.y <= 0) return area;
    float aspect = sprite->nativeSize.x / sprite->nativeSize.y;
    float w = area.width, h = area.height;
    // An area too wide for the sprite keeps its height, any other its width: a 2:1 sprite in 300
    // by 100 is drawn 200 by 100, inset 50 at each side. The small floor avoids dividing by a zero
    // height.
    if (w / std::max(h, 1e-6f) > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

DECLARE_COMPONENT(Image) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("material", &Image::material);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}
