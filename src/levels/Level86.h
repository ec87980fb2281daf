// Level 86: the giraffe cannot reach the leaves. A swipe upwards on the giraffe (its companion
// Level86_Giraffe tells) stretches its neck: the drawn height grows to 8 in 1 s, and the level is
// solved 1.2 s after the swipe.
#pragma once

#include "platform/core/Component.h"

class SpriteRenderer;

class Level86 : public Component {
public:
    static constexpr float NECK_HEIGHT = 8;
    static constexpr float STRETCH_SECONDS = 1;
    static constexpr float SOLVED_AFTER = 1.2f;

    // --- set in the level ---
    Handle<SpriteRenderer> giraffe;  // tiled, so that its drawn height is its size

    void OnStart() override;
    // Bound to the giraffe's onComplete.
    void OnComplete();
};
