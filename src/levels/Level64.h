// Level 64: three pieces must all sit in their destinations. Every release asks this script, which
// looks 0.21 s later (a drop check's snap takes 0.2 s) whether the three drop checks all report
// their piece in place; a piece still held does not count.
#pragma once

#include "platform/core/Component.h"

class DropCheckComplete;

class Level64 : public Component {
public:
    static constexpr float CHECK_DELAY = 0.21f;

    // --- set in the level ---
    Handle<DropCheckComplete> a;
    Handle<DropCheckComplete> b;
    Handle<DropCheckComplete> c;

    void CheckComplete();

private:
    void CheckNow();
};
