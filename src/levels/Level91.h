// Level 91: every bulb on the screen must shine. The first two light up when tapped; the third is
// broken and never will, so it has to leave the screen. Every frame: with bulbs 1 and 2 lit (their
// lit objects shown) and bulb 3's centre off the screen (beyond the half-width by more than 0.1 or
// beyond the half-height by more than 0.2), the level is solved.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Level91 : public Component {
public:
    static constexpr float MARGIN_X = 0.1f;
    static constexpr float MARGIN_Y = 0.2f;

    // --- set in the level ---
    Handle<GameObject> bulb1;  // shown = lit
    Handle<GameObject> bulb2;  // shown = lit
    Handle<GameObject> bulb3;  // the broken one

    void OnUpdate() override;

    // Whether a world point counts as on the screen for a main camera at the origin.
    static bool OnScreen(Vec3 point, float halfWidth, float halfHeight);

private:
    bool reported = false;
};
