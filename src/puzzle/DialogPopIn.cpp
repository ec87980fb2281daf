/*
 * Scales a panel in two tweens, the second delayed by the first's length, ending after 0.32
 * seconds.
 */
#include "puzzle/DialogPopIn.h"

#include "platform/core/GameObject.h"
#include "platform/time/Tween.h"

void DialogPopIn::Play(GameObject* content) {
    if (!content) return;
    // Tweens left from an earlier call would fight over the scale.
    Tweens::Get().KillTarget(content->Id(), "scale");
    content->localScale = {FROM, FROM, FROM};
    DoScale(content, OVERSHOOT, GROW_SECONDS);
    DoScale(content, 1.0f, SETTLE_SECONDS).SetDelay(GROW_SECONDS);
}
