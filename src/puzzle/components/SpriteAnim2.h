// A looping back-and-forth flip-book of scene objects, one per frame: the frame shown is the only
// one visible. It starts again from frame 0 each time the object comes on.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class SpriteAnim2 : public Component {
public:
    std::vector<Handle<GameObject>> sprites;
    float time = 0.2f;  // seconds per frame

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Routine Play();
    void Show(int frame);

    RoutineHandle playing;
};
