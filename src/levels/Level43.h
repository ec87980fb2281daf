// Level 43: paint was splashed over the picture and has to be rubbed off. Every 0.3 s of rubbing
// (the drag relay on the stain calls Clean once a frame) the stain takes its next, paler look from
// `colors`; the fifth step solves the level. Pauses between strokes keep what was rubbed so far.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class SpriteRenderer;

class Level43 : public Component {
public:
    static constexpr float STEP_TIME = 0.3f;  // seconds of rubbing per step
    static constexpr int STEPS = 5;

    Handle<SpriteRenderer> paint;
    std::vector<Color> colors;  // the stain after each step: at least five
    int numClean = 0;
    float totalTime = 0;

    void OnStart() override;
    // Called once a frame while the stain is rubbed.
    void Clean();

private:
    bool refused = false;
};
