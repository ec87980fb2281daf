// Draws characters in the order of their depth on the map: those higher up first, those lower
// down over them. Bodies that have lain for a while sort a little lower, so they show over the
// feet of characters standing just below them.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class CPlayer;

class UpdateSortingLayer : public Component {
public:
    static constexpr float BODY_SETTLE_SECONDS = 1.7f;
    static constexpr float BODY_DEPTH_SHIFT = 0.2f;
    static constexpr int ORDERS_PER_CHARACTER = 5;

    std::vector<Handle<CPlayer>> players;

    void OnUpdate() override;
    // One pass of the sort and the draw orders; the frame hook calls it.
    void Sort();
};
