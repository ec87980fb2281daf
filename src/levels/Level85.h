// Level 85: the giraffe goes into the fridge, but only once the fridge has been made big enough
// (local scale 0.8 or more; the level's zoom resizes it). Check() runs at every release of the
// giraffe: a small fridge is always wrong; a big one takes a giraffe dropped nearer than 2 to it,
// which glides in over 0.2 s and solves the level; any other drop is wrong. Nothing is put back.
#pragma once

#include "platform/core/Component.h"

class Level85 : public Component {
public:
    static constexpr float MIN_FRIDGE_SCALE = 0.8f;
    static constexpr float REACH = 2;
    static constexpr float GLIDE_SECONDS = 0.2f;

    // --- set in the level ---
    Handle<GameObject> fridge;
    Handle<GameObject> giraffe;

    void Check();

private:
    void Right();
    void Wrong();
};
