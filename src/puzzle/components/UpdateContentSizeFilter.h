// Lays the object's content-size fitter out afresh whenever the window's width in pixels changes
// (a phone turned, a desktop window resized), checked when enabled and every frame.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

class UpdateContentSizeFilter : public Component {
public:
    int32_t screenWidth = 0;  // the width last laid out for

    void OnEnabled() override;
    void OnUpdate() override;

private:
    void RefitIfWidthChanged();
};
