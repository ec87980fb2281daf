// Sizes its own rectangle to what its contents would like, along the axes set to "preferred": a
// label's text (its unwrapped width; its height wrapped at the width it has), or a layout group's
// children. It runs in every layout pass, so a new text or a new child shows in the next frame (or
// at UiLayout::Rebuild). In data:
//   { "type": "ContentSizeFitter", "horizontalFit": "unconstrained", "verticalFit": "preferred" }
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiEnums.h"

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void OnCreated() override;
    // The size the fitter gives an element whose size is `current`.
    Vec2 Fit(Vec2 current) const;
};
