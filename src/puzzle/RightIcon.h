// The right-answer icon: it grows from nothing to three quarters of its size when it appears.
#pragma once

#include "platform/core/Component.h"

class RightIcon : public Component {
public:
    static constexpr float SHOWN_SCALE = 0.75f;
    static constexpr float GROW_SECONDS = 0.4f;

    void OnStart() override;
};
