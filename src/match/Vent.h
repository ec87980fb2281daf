// A vent on the map. Opening it for the human's jump in shows one arrow per connected vent; the
// arrows lead on to the next vent and go away when the human leaves by one, jumps out or a
// meeting starts.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Vent : public Component {
public:
    static constexpr float ARROW_DISTANCE = 0.7f;  // from the vent's centre towards its target

    std::vector<Handle<Vent>> connectedVents;
    std::string arrowTemplate = "Arrow";
    Handle<Animator> anim;  // looked up on the vent object before its first frame
    std::vector<Handle<GameObject>> arrows;

    void OnStart() override;

    void OpenIn();
    void OpenOut();
    void ShowVentDirections();
    void RemoveDirections();
};
