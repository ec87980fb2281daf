// A looping back-and-forth flip-book on the object's interface image, or else its sprite renderer:
// a blinking arrow, a waving hand. It starts again from frame 0 each time the object comes on.
#pragma once

#include <vector>

#include "platform/render/Sprite.h"
#include "puzzle/components/PingPongAnim.h"

class Image;
class SpriteRenderer;

class SpriteAnim : public PingPongAnim {
public:
    std::vector<const Sprite*> sprites;

protected:
    bool Prepare() override;
    int FrameCount() const override { return static_cast<int>(sprites.size()); }
    void Show(int frame) override;

private:
    Image* image = nullptr;
    SpriteRenderer* spriteRenderer = nullptr;
};
