#include "platform/render/RenderTweens.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/SpriteRenderer.h"

Tween DoColor(Renderer* renderer, Color to, float duration) {
    if (!renderer) return Tween();
    Handle<Renderer> target = renderer;
    TweenSpec desc{renderer->Object()->Id(), "color", 4,
                   [target] {
                       Color c = target ? target->color : Color{};
                       return TweenValue{c.r, c.g, c.b, c.a};
                   },
                   [target](const TweenValue& v) {
                       if (target) target->color = {v[0], v[1], v[2], v[3]};
                   },
                   {to.r, to.g, to.b, to.a}, duration};
    return Tweens::Get().Start(std::move(desc));
}

Tween DoFade(Renderer* renderer, float alpha, float duration) {
    if (!renderer) return Tween();
    Handle<Renderer> target = renderer;
    TweenSpec desc{renderer->Object()->Id(), "alpha", 1,
                   [target] { return TweenValue{target ? target->color.a : 0.0f, 0, 0, 0}; },
                   [target](const TweenValue& v) {
                       if (target) target->color.a = v[0];
                   },
                   {alpha, 0, 0, 0}, duration};
    return Tweens::Get().Start(std::move(desc));
}

Tween DoSize(SpriteRenderer* renderer, Vec2 to, float duration) {
    if (!renderer) return Tween();
    Handle<SpriteRenderer> target = renderer;
    TweenSpec desc{renderer->Object()->Id(), "size", 2,
                   [target] {
                       Vec2 s = target ? target->size : Vec2{};
                       return TweenValue{s.x, s.y, 0, 0};
                   },
                   [target](const TweenValue& v) {
                       if (target) target->size = {v[0], v[1]};
                   },
                   {to.x, to.y, 0, 0}, duration};
    return Tweens::Get().Start(std::move(desc));
}
