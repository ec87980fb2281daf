// The demo network's full-screen video: a countdown from `seconds`, then it closes by itself; the
// close button ends it early. Either way the network reports a finished video.
#pragma once

#include "platform/core/Component.h"

class Label;

class DemoVideoScreen : public Component {
public:
    Handle<GameObject> content;  // the visible screen
    Handle<Label> countdown;     // whole seconds left
    float seconds = 5;

    void OnCreated() override;
    void OnDestroyed() override;
    void Open();
    void Skip() { Close("skipped"); }
    int SecondsLeft() const { return left; }

private:
    void Tick();
    void Close(const std::string& result);
    void ShowLeft();

    int left = 0;
    TaskId ticking = 0;
};
