// A button's way to another scene: its click loads `scene` through the fader.
#pragma once

#include "platform/core/Component.h"

class SceneButton : public Component {
public:
    int scene = 0;
    void OnClick();
};
