/*
 * Plays a list of scene objects once, from first to last, `time` seconds each, and then hides the
 * last one. Enabling starts it from the first frame, and disabling stops it wherever it is.
 */
#include "puzzle/components/SpriteAnim3.h"

#include "platform/core/Registry.h"

void SpriteAnim3::OnEnabled() {
    playing = StartRoutine(Play());
}

void SpriteAnim3::OnDisabled() {
    StopRoutine(playing);
}

Routine SpriteAnim3::Play() {
    const int count = static_cast<int>(sprites.size());
    for (int i = 0; i < count; ++i) {
        ShowOnly(i);
        co_await Wait(time);
    }
    // ShowOnly has already hidden the others. The count test keeps an empty list from being
    // indexed at -1.
    if (count > 0 && sprites[count - 1]) sprites[count - 1]->SetActive(false);
}

void SpriteAnim3::ShowOnly(int frame) {
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i]) sprites[i]->SetActive(static_cast<int>(i) == frame);
}

DECLARE_COMPONENT(SpriteAnim3) {
    t.Base<Component>();
    t.Field("sprites", &SpriteAnim3::sprites);
    t.Field("time", &SpriteAnim3::time);
}
