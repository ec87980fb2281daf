/*
 * Starts the icon's growth, its delayed shrinking and its sound together.
 */
#include "puzzle/WrongIcon.h"

#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"

void WrongIcon::OnStart() {
    Object()->localScale = {0, 0, 0};
    DoScale(Object(), SHOWN_SCALE, TWEEN_SECONDS);
    // Grown by 0.4 s, the icon holds its size until 0.6 s and is gone at 1.0 s.
    DoScale(Object(), 0.0f, TWEEN_SECONDS).SetDelay(SHRINK_DELAY_SECONDS);
    Audio::PlayEffect(SOUND, 1);
}

DECLARE_COMPONENT(WrongIcon) {
    t.Base<Component>();
}
