// The base of what an interface draws: a colour and whether pointers hit it. A graphic fills its
// object's RectTransform (one is added when the object has none). Its drawn alpha is its colour's
// alpha times the groups above it; pointers hit it, alpha or not, while `raycastTarget` holds and
// every group above blocks raycasts, so an invisible full-screen image still catches presses.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/time/Tween.h"

class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    void OnCreated() override;

    RectTransform* GetRectTransform() const;
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    void SetColor(Color c) { color = c; }
};

// Tweens of a graphic's colour (channel "color") and alpha (channel "alpha").
Tween DoColor(Graphic* graphic, Color to, float duration);
Tween DoFade(Graphic* graphic, float alpha, float duration);
