/*
 * Builds tweens that read and write a renderer's colour, alpha or size through a pair of lambdas.
 * Both lambdas hold a Handle and test it at each use, so a step that comes after the renderer has
 * gone reads a default value and writes nothing.
 */
#include "platform/render/RenderTweens.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/SpriteRenderer.h"

Tween DoColor(Renderer* renderer, Color to, float duration) {
    if (!renderer) return Tween();
    Handle<Renderer> h = renderer;
    return DoColorValue(
        renderer->Object(), [h] { return h ? h->color : Color{}; },
        [h](Color c) {
            if (h) h->color = c;
        },
        to, duration);
}

Tween DoFade(Renderer* renderer, float alpha, float duration) {
    if (!renderer) return Tween();
    Handle<Renderer> h = renderer;
    return DoFloat(
        renderer->Object(), [h] { return h ? h->color.a : 0.0f; },
        [h](float a) {
            // Only the a component is written, so a colour set elsewhere during the fade keeps its
            // r, g and b.
            if (h) h->color.a = a;
        },
        alpha, duration, "alpha");
}

Tween DoSize(SpriteRenderer* renderer, Vec2 to, float duration) {
    if (!renderer) return Tween();
    Handle<SpriteRenderer> h = renderer;
    return DoVector2(
        renderer->Object(), [h] { return h ? h->size : Vec2{}; },
        [h](Vec2 s) {
            if (h) h->size = s;
        },
        to, duration, "size");
}
