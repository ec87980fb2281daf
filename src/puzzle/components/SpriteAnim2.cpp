/*
 * Shows a frame by switching the listed objects on or off; an unset entry is skipped, so its turn
 * shows nothing.
 */
#include "puzzle/components/SpriteAnim2.h"

#include "platform/core/Registry.h"

void SpriteAnim2::Show(int frame) {
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i]) sprites[i]->SetActive(static_cast<int>(i) == frame);
}

DECLARE_COMPONENT(SpriteAnim2) {
    t.Base<PingPongAnim>();
    t.Field("sprites", &SpriteAnim2::sprites);
}
