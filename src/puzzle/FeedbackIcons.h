// The puzzle scene's holder of the two answer-icon templates, reachable through `instance`. Icons
// are made as new roots of the scene, upright, and stay until the scene is reloaded. In data:
//   { "type": "FeedbackIcons", "rightIcon": "puzzle/right_icon", "wrongIcon": "puzzle/wrong_icon" }
// The right template carries RightIcon, the wrong one WrongIcon.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FeedbackIcons : public Component {
public:
    std::string rightIcon;
    std::string wrongIcon;

    static inline Handle<FeedbackIcons> instance;

    void OnCreated() override;

    // The new icon, or null (logged) when the scene has no holder or the template does not load.
    static GameObject* CreateRight(Vec3 worldPosition);
    static GameObject* CreateWrong(Vec3 worldPosition);

private:
    static GameObject* Create(const std::string FeedbackIcons::*which, const char* what, Vec3 worldPosition);
};
