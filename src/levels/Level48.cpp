/*
 * Runs a timed colour change on the head while it is held and wakes the pig when that change
 * completes. The tween itself is the timer: Holding starts it and Released replaces it, so no
 * elapsed time is stored.
 */
#include "levels/Level48.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"

namespace {
// Used before every access to the two handles, and logs an error each time one is missing.
bool Complete(const Level48& level) {
    if (level.pigHead && level.pigAwake) return true;
    Log::Error("Level48: ", level.Object()->Path(), " needs pigHead and pigAwake");
    return false;
}
}  // namespace

void Level48::Holding() {
    if (!Complete(*this)) return;
    // The fade back of an earlier release may still run; the new change starts where it stopped.
    Tweens::Get().KillObject(pigHead->Object()->Id());
    Handle<Level48> self = this;
    DoColor(pigHead.Get(), maxHeadColor, HOLD_TIME).SetEase(Ease::Linear).OnComplete([self] {
        // Tested again because the component or its objects may have gone during the hold.
        if (!self || !Complete(*self)) return;
        self->pigHead->SetEnabled(false);
        self->pigAwake->SetActive(true);
        if (auto* right = self->GetComponent<RightAnswer>())
            right->Show();
        else
            Log::Error("Level48: ", self->Object()->Path(), " has no RightAnswer");
    });
}

void Level48::Released() {
    if (!Complete(*this)) return;
    // Stopping the hold tween here is what keeps an early release from waking the pig.
    Tweens::Get().KillObject(pigHead->Object()->Id());
    DoColor(pigHead.Get(), Color{1, 1, 1, 1}, RELEASE_TIME);
}

DECLARE_COMPONENT(Level48) {
    t.Base<Component>();
    t.Field("pigHead", &Level48::pigHead);
    t.Field("pigAwake", &Level48::pigAwake);
    t.Field("maxHeadColor", &Level48::maxHeadColor);
    t.Method("Holding", &Level48::Holding);
    t.Method("Released", &Level48::Released);
}
