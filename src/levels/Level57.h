// Level 57: the hen has wandered off. Before the first frame the script puts her 7 units beyond
// the right edge of the screen, however wide the screen is; it does nothing else. The level's own
// pieces bring her into view (the farm can be dragged) and her tap answers.
#pragma once

#include "platform/core/Component.h"

class Level57 : public Component {
public:
    static constexpr float BEYOND_EDGE = 7;

    // --- set in the level ---
    Handle<GameObject> hen;

    void OnStart() override;
};
