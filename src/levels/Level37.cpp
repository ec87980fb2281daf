/*
 * Starts the slide and, separately, a delayed answer of the same length; the answer does not wait
 * on the tween itself.
 */
#include "levels/Level37.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"

void Level37::OnCorrect() {
    if (!stick) {
        Log::Error("Level37: ", Object()->Path(), " has no stick to slide");
        return;
    }
    // A local move: `destination` is measured from the stick's parent, not from the world.
    DoLocalMove(stick.Get(), destination, SLIDE_SECONDS).SetEase(Ease::Linear);
    Invoke([this] { RightAnswer::ShowOn(this); }, SLIDE_SECONDS);
}

DECLARE_COMPONENT(Level37) {
    t.Base<Component>();
    t.Field("stick", &Level37::stick);
    t.Field("destination", &Level37::destination);
    t.Method("OnCorrect", &Level37::OnCorrect);
}
