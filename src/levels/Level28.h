// A running light: Start lights `bulbs` one at a time in their order, each for its `restTimes`
// seconds, round and round; Pause stops it where it is, and stopping it on the third light solves
// the level. A restart goes on from the light it stopped on. Start while the light already runs
// keeps the one cycle. Fewer than three lights, or rest times that do not match the lights one for
// one, are logged as an error and the buttons do nothing.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class Level28 : public Component {
public:
    std::vector<Handle<GameObject>> bulbs;  // in cycle order
    std::vector<float> restTimes;           // seconds, one per light

    int index = 0;

    void OnStart() override;
    void ButtonStart();
    void ButtonPause();

private:
    Routine Cycle();
    bool Valid() const;
    void ShowOnly(int lit);

    RoutineHandle cycle;
};
