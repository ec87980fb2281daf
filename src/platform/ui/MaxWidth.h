// Keeps an element that stretches across its parent at most `maxWidth` reference pixels wide,
// centred: a portrait screen shown in a wide window keeps its shape in the middle, and on a screen
// narrower than `maxWidth` the element takes the whole width. Expects its RectTransform to stretch
// horizontally (anchorMin.x 0, anchorMax.x 1); it sets the rectangle's horizontal size delta. In data:
//   { "type": "MaxWidth", "maxWidth": 1080 }
#pragma once

#include "platform/core/Component.h"

class MaxWidth : public Component {
public:
    float maxWidth = 1080;

    void OnEnabled() override { Fit(); }
    void OnUpdate() override { Fit(); }

private:
    void Fit();
    float fittedParentWidth = -1;
};
