// A looping back-and-forth flip-book of scene objects, one per frame: the frame shown is the only
// one visible. It starts again from frame 0 each time the object comes on.
#pragma once

#include <vector>

#include "puzzle/components/PingPongAnim.h"

class SpriteAnim2 : public PingPongAnim {
public:
    std::vector<Handle<GameObject>> sprites;

protected:
    int FrameCount() const override { return static_cast<int>(sprites.size()); }
    void Show(int frame) override;
};
