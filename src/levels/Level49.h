// The sleeping dog wakes only to three quick taps: each tap less than 0.3 s after the one before
// adds to the run, a slower one starts it again at one. The third tap of a run shows the dog awake
// and solves the level.
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Time.h"

class Level49 : public Component {
public:
    Handle<GameObject> dog1;  // asleep
    Handle<GameObject> dog2;  // awake, hidden at first

    bool hasLastTap = false;  // no tap yet
    float lastTapTime = 0;    // game time of the last tap, seconds
    int numQuickTap = 0;

    void TapDog();

private:
    Ticks lastTapTicks = 0;  // the same moment, exactly, for the comparison
};
