// A flip-book of scene objects played once each time the object comes on: every frame is the only
// one visible for `time`, and after the last all of them are hidden (a puff, a flash).
#pragma once

#include <vector>

#include "platform/core/Component.h"

class SpriteAnim3 : public Component {
public:
    std::vector<Handle<GameObject>> sprites;
    float time = 0.2f;  // seconds per frame

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Routine Play();
    void ShowOnly(int frame);

    RoutineHandle playing;
};
