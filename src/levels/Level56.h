// Level 56: two birds, two beds, and the level is solved once both sit in their own beds. Each
// bird's drop check snaps it into its bed without answering; every release asks this script, which
// looks 0.21 s later (the snap takes 0.2 s) whether both drop checks report their piece in place.
#pragma once

#include "platform/core/Component.h"

class DropCheckComplete;

class Level56 : public Component {
public:
    static constexpr float CHECK_DELAY = 0.21f;

    // --- set in the level ---
    Handle<DropCheckComplete> a;
    Handle<DropCheckComplete> b;

    void CheckComplete();

private:
    void CheckNow();
};
