// A looping back-and-forth flip-book on the object's interface image, or else its sprite renderer:
// a blinking arrow, a waving hand. It starts again from frame 0 each time the object comes on.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

class Image;
class SpriteRenderer;

class SpriteAnim : public Component {
public:
    std::vector<const Sprite*> sprites;
    float time = 0.2f;  // seconds per frame

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Routine Play();
    void Show(int frame);

    Image* image = nullptr;
    SpriteRenderer* spriteRenderer = nullptr;
    RoutineHandle playing;
};
