// Level 17: the dog is fed (DogEat, bound in the level's data): it is shown eating, and 3 s later it
// is back with a ring and a dropping beside it. The level never reports an answer itself: what it
// reveals carries its own answer components.
#pragma once

#include "platform/core/Component.h"

class Level17 : public Component {
public:
    static constexpr float DIGEST_SECONDS = 3;

    // --- set in the level ---
    Handle<GameObject> dog;
    Handle<GameObject> dogEatting;  // the dog with its food
    Handle<GameObject> ring;
    Handle<GameObject> shit;

    void OnStart() override;
    void DogEat();
};
