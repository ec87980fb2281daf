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
    Handle<Graphic> h = graphic;
    return Tweens::Get().Start({graphic->Object()->Id(), "color", 4,
                                [h] {
                                    Color c = h ? h->color : Color{};
                                    return TweenValue{c.r, c.g, c.b, c.a};
                                },
                                [h](const TweenValue& v) { if (h) h->color = {v[0], v[1], v[2], v[3]}; },
                                {to.r, to.g, to.b, to.a}, duration});
}

Tween DoFade(Graphic* graphic, float alpha, float duration) {
    Handle<Graphic> h = graphic;
    return DoFloat(graphic->Object(), [h] { return h ? h->color.a : 0.0f; },
                   [h](float a) { if (h) h->color.a = a; }, alpha, duration, "alpha");
}

DECLARE_COMPONENT(Graphic) {
    t.Base<Component>();
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    t.Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha);
    t.Method("SetAlpha", &Graphic::SetAlpha);
}
