// A delayed event bound in the scene: started once (say by a button), it raises `onComplete` after
// `time` seconds. A timer runs at most once per object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class StartTimer : public Component {
public:
    float time = 0;  // seconds
    Event<> onComplete;
    bool started = false;

    void DoStart();
    void OnComplete();
};
