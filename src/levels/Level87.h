// Level 87: the level is solved once every one of its targets is hidden. What hides a target is
// the scene's business; the scene calls Check whenever one may have gone.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class Level87 : public Component {
public:
    // --- set in the level ---
    std::vector<Handle<GameObject>> targets;

    void OnStart() override;
    void Check();
};
