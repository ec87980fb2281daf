/*
 * OnStart records the objects' places before any shuffle of its own, and Shuffle then permutes
 * that list and moves the objects onto it by index. `positions` keeps the latest deal, which the
 * next shuffle starts from. With no places recorded, Shuffle moves nothing.
 */
#include "puzzle/components/ShuffleObjectPositions.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/core/Registry.h"
#include "platform/time/Random.h"

namespace {
// A fresh random 128-bit sort key from the game's generator, so a seeded run deals the same way.
using SortKey = std::array<uint32_t, 4>;
// Braced initialisers are evaluated left to right, so the four draws fill the key in a fixed
// order.
SortKey FreshKey() {
    return {Random::Next(), Random::Next(), Random::Next(), Random::Next()};
}
}  // namespace

void ShuffleObjectPositions::OnStart() {
    for (const Handle<GameObject>& t : transforms)
        if (t) positions.push_back(t->Position());
    if (shuffleOnStart) Shuffle();
}

void ShuffleObjectPositions::Shuffle() {
    std::vector<std::pair<SortKey, Vec3>> keyed;
    keyed.reserve(positions.size());
    for (const Vec3& p : positions) keyed.emplace_back(FreshKey(), p);
    // Sorting by random key gives the order: places P, Q, R with keys 7, 2, 5 come out as Q, R, P.
    // Equal keys keep their earlier order, so the same draws give the same deal.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) positions[i] = keyed[i].second;
    // The shorter length keeps the index inside both lists.
    size_t dealt = std::min(transforms.size(), positions.size());
    for (size_t i = 0; i < dealt; ++i)
        if (transforms[i]) transforms[i]->SetPosition(positions[i]);
}

DECLARE_COMPONENT(ShuffleObjectPositions) {
    t.Base<Component>();
    t.Field("transforms", &ShuffleObjectPositions::transforms);
    t.Field("shuffleOnStart", &ShuffleObjectPositions::shuffleOnStart);
    t.Field("positions", &ShuffleObjectPositions::positions);
    t.Method("Shuffle", &ShuffleObjectPositions::Shuffle);
}
