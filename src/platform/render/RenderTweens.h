// Tweens of what a renderer shows: its colour, its alpha, and a tiled sprite's drawn size. They
// belong to the renderer's object, on the channels "color", "alpha" and "size", and end quietly
// when the renderer is destroyed. A material's colour is shared and is not tweened through here.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/time/Tween.h"

class SpriteRenderer;

// Any renderer: SpriteRenderer, ShapeRenderer, TextLabel.
Tween DoColor(Renderer* renderer, Color to, float duration);
Tween DoFade(Renderer* renderer, float alpha, float duration);
Tween DoSize(SpriteRenderer* renderer, Vec2 to, float duration);
