/*
 * Feeding swaps the dog for its eating picture at once, and a single delayed callback swaps it
 * back and reveals the other two objects.
 */
#include "levels/Level17.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

void Level17::OnStart() {
    if (!dog || !dogEatting || !ring || !shit)
        Log::Error("Level17: ", Object()->Path(),
                   " needs dog, dogEatting, ring and shit; the missing ones stay as they are");
}

void Level17::DogEat() {
    SetActiveIfSet(dog, false);
    SetActiveIfSet(dogEatting, true);
    // All four switches share one callback, so the ring and the shit object appear in the same
    // step as the returning dog.
    Invoke(
        [this] {
            SetActiveIfSet(dogEatting, false);
            SetActiveIfSet(dog, true);
            SetActiveIfSet(ring, true);
            SetActiveIfSet(shit, true);
        },
        DIGEST_SECONDS);
}

DECLARE_COMPONENT(Level17) {
    t.Base<Component>();
    t.Field("dog", &Level17::dog);
    t.Field("dogEatting", &Level17::dogEatting);
    t.Field("ring", &Level17::ring);
    t.Field("shit", &Level17::shit);
    t.Method("DogEat", &Level17::DogEat);
}
