// The frame order of a back-and-forth animation: 0 1 2 3 2 1 0 1 ... The direction turns whenever
// the frame shown is the last one or frame 0.
#pragma once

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
