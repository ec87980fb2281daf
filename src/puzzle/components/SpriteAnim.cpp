/*
 * Supplies the drawing half of PingPongAnim: Prepare picks the component to draw on at each
 * enabling, and Show puts a sprite on it. The base class decides which frame is due and when.
 */
#include "puzzle/components/SpriteAnim.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

bool SpriteAnim::Prepare() {
    image = GetComponent<Image>();
    spriteRenderer = image ? nullptr : GetComponent<SpriteRenderer>();
    if (image || spriteRenderer) return true;
    Log::Error(Object()->Path(), ": SpriteAnim needs an Image or a SpriteRenderer");
    return false;
}

// `frame` must be a valid index. The base reads the frame count once when play starts, so
// `sprites` must not get shorter while it runs.
void SpriteAnim::Show(int frame) {
    if (image)
        image->SetSprite(sprites[frame]);
    else if (spriteRenderer)
        spriteRenderer->sprite = sprites[frame];
}

DECLARE_COMPONENT(SpriteAnim) {
    t.Base<PingPongAnim>();
    t.Field("sprites", &SpriteAnim::sprites);
}
