// What the looping flip-books share: a back-and-forth frame order (0 1 2 3 2 1 0 1 ...: the
// direction turns whenever the frame shown is the last one or frame 0), `time` seconds a frame,
// and a fresh start from frame 0 each time the object comes on. A flip-book says how many frames
// it has and how it shows one.
#pragma once

#include "platform/core/Component.h"

struct PingPong {
    int frame = 0;
    int step = 1;

    // Moves on from the frame shown to the next one of `count` (two at least).
    void Advance(int count) {
        if (frame >= count - 1)
            step = -1;
        else if (frame <= 0)
            step = 1;
        frame += step;
    }
};

class PingPongAnim : public Component {
public:
    float time = 0.2f;  // seconds per frame

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    // Finds what the frames are shown on; false (after logging why) when there is nothing.
    virtual bool Prepare() { return true; }
    virtual int FrameCount() const = 0;
    virtual void Show(int frame) = 0;

private:
    Routine Play();
    RoutineHandle playing;
};
