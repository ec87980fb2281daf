// Group opacity and input for a whole subtree: `alpha` multiplies the alpha of every graphic below
// (groups multiply down the hierarchy), `interactable` false makes the buttons and fields below
// non-interactable, `blocksRaycasts` false lets pointers pass through every graphic below. A group
// with `ignoreParentGroups` starts afresh, as if no group stood above it.
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Tween.h"

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float value) { alpha = value; }
    float GetAlpha() const { return alpha; }

    // What the groups on an object and above it allow, together.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* object);
};

// Tweens the group's alpha (channel "groupAlpha").
Tween DoFade(CanvasGroup* group, float alpha, float duration);
