#include "puzzle/components/SpriteAnim.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "puzzle/components/PingPong.h"

void SpriteAnim::OnEnabled() {
    image = GetComponent<Image>();
    spriteRenderer = image ? nullptr : GetComponent<SpriteRenderer>();
    if (!image && !spriteRenderer) {
        Log::Error(Object()->Path(), ": SpriteAnim needs an Image or a SpriteRenderer");
        return;
    }
    if (sprites.size() < 2) {
        // One frame cannot go back and forth; show it still rather than step past the list.
        Log::Error(Object()->Path(), ": SpriteAnim needs at least two sprites, has ", sprites.size());
        if (!sprites.empty()) Show(0);
        return;
    }
    playing = StartRoutine(Play());
}

void SpriteAnim::OnDisabled() {
    StopRoutine(playing);
}

Routine SpriteAnim::Play() {
    PingPong order;
    const int count = static_cast<int>(sprites.size());
    for (;;) {
        Show(order.frame);
        co_await Wait(time);
        order.Advance(count);
    }
}

void SpriteAnim::Show(int frame) {
    if (image)
        image->SetSprite(sprites[frame]);
    else if (spriteRenderer)
        spriteRenderer->sprite = sprites[frame];
}

DECLARE_COMPONENT(SpriteAnim) {
    t.Base<Component>();
    t.Field("sprites", &SpriteAnim::sprites);
    t.Field("time", &SpriteAnim::time);
}
