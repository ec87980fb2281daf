// The base of the four scene controllers. When a controller is created (before any of its scene's
// own start-up), it makes sure the app-wide services object exists: the first controller that finds
// it missing creates it from `gameMaster`.
#pragma once

#include <string>

#include "platform/core/Component.h"

class BaseController : public Component {
public:
    std::string gameMaster;  // the template of the app-wide services object

    void OnCreated() override;
};
