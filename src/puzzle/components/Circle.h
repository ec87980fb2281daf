// The ripple left at every press in the puzzle scene: it grows from nothing to 1.6 while it fades
// out, and is gone after 0.4 s.
#pragma once

#include "platform/core/Component.h"

class Circle : public Component {
public:
    static constexpr float GROWN_SCALE = 1.6f;
    static constexpr float LIFETIME = 0.4f;  // seconds

    void OnStart() override;
};
