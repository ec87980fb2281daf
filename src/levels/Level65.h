// Level 65: four circles are drawn on the scene as the player finds their places; when the first
// four are all shown, the level is solved. What shows a circle is the scene's business.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class Level65 : public Component {
public:
    static constexpr size_t NEEDED = 4;

    // --- set in the level ---
    std::vector<Handle<GameObject>> circles;  // at least four

    void OnStart() override;
    void CheckComplete();
};
