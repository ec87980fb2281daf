/*
 * Every frame the player list itself is sorted by depth, higher y first, and each live entry then
 * takes its draw order from its index, so the order of one frame is the starting point of the
 * next.
 */
#include "characters/UpdateSortingLayer.h"

#include <algorithm>

#include "characters/CPlayer.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"

namespace {
float DepthOf(const CPlayer& p, float now) {
    float y = p.Object()->Position().y;
    // A body at y 1.0 counts as 0.8 once it has settled.
    if (p.isDead && now - p.deadTime > UpdateSortingLayer::BODY_SETTLE_SECONDS)
        y -= UpdateSortingLayer::BODY_DEPTH_SHIFT;
    return y;
}
}  // namespace

void UpdateSortingLayer::OnUpdate() {
    Sort();
}

void UpdateSortingLayer::Sort() {
    if (players.size() < 2) return;
    // A character that has gone (its scene object destroyed) keeps its place at the end.
    float now = Time::Seconds();
    // The sort is stable so that characters at equal depth keep their order and do not swap layers
    // from frame to frame.
    std::stable_sort(players.begin(), players.end(),
                     [now](const Handle<CPlayer>& a, const Handle<CPlayer>& b) {
                         // Gone entries rank behind live ones and equal to each other, so DepthOf
                         // is never given an empty handle.
                         if (!a || !b) return static_cast<bool>(a) && !b;
                         return DepthOf(*a, now) > DepthOf(*b, now);
                     });
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i]) players[i]->SetDrawOrder(ORDERS_PER_CHARACTER * static_cast<int>(i));
}

DECLARE_COMPONENT(UpdateSortingLayer) {
    t.Base<Component>();
    t.Field("players", &UpdateSortingLayer::players);
    t.Method("Sort", &UpdateSortingLayer::Sort);
}
