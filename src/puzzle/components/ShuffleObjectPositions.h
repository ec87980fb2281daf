// Deals a set of objects out over the places they started on, in a random order: a level whose
// cards or cups must not sit where the player last saw them. Every shuffle permutes the places
// already dealt, so the same set of places is reused and nothing lands elsewhere.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ShuffleObjectPositions : public Component {
public:
    std::vector<Handle<GameObject>> transforms;
    bool shuffleOnStart = true;
    std::vector<Vec3> positions;

    void OnStart() override;
    // Deals the remembered places out again in a new random order.
    void Shuffle();
};
