/*
 * Gives drawable elements their rectangle and recolours or fades them through tweens that reach
 * the graphic by handle.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

void Graphic::OnCreated() {
    RectTransform::Require(Object());
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(Object());
}

Tween DoColor(Graphic* graphic, Color to, float duration) {
    // Once the graphic is gone, reads give a default colour and writes do nothing. The pointer
    // passed in must not be null.
    Handle<Graphic> h = graphic;
    return DoColorValue(
        graphic->Object(), [h] { return h ? h->color : Color{}; },
        [h](Color c) {
            if (h) h->color = c;
        },
        to, duration);
}

Tween DoFade(Graphic* graphic, float alpha, float duration) {
    Handle<Graphic> h = graphic;
    return DoFloat(
        graphic->Object(), [h] { return h ? h->color.a : 0.0f; },
        [h](float a) {
            // Only the alpha is written here, while DoColor writes the whole colour, so the two
            // compete when run together.
            if (h) h->color.a = a;
        },
        alpha, duration, "alpha");
}

DECLARE_COMPONENT(Graphic) {
    t.Base<Component>();
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    t.Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha);
    t.Method("SetAlpha", &Graphic::SetAlpha);
}
