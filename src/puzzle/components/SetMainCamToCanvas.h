// Makes the object's canvas render and take its pointer events through the main camera, once
// before its first frame: a canvas in a level template cannot name the scene's camera itself.
#pragma once

#include "platform/core/Component.h"

class SetMainCamToCanvas : public Component {
public:
    void OnStart() override;
};
