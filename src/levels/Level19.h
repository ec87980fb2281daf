// The cigarette that quits in three puffs: every tap tints its smoke and its glowing tip with the
// next of `colors`; the third tap solves the level. A tap with no colour left to show is ignored,
// and a scene with fewer than three colours is logged as an error when the level starts.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"

class Level19 : public Component {
public:
    Handle<SpriteRenderer> smoke;
    Handle<SpriteRenderer> cigHead;
    std::vector<Color> colors;  // three at least, one per tap

    int numClick = 0;

    void OnStart() override;
    void OnClick();
};
