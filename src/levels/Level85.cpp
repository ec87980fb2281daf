/*
 * Judges one release of the giraffe per call to Check, testing the fridge's size before the
 * distance, and keeps no state between calls. With either object missing it logs and gives no
 * verdict.
 */
#include "levels/Level85.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

void Level85::Check() {
    if (!fridge || !giraffe) {
        Log::Error("Level85: ", Object()->Path(), " needs a fridge and a giraffe");
        return;
    }
    if (fridge->localScale.x < MIN_FRIDGE_SCALE) {
        Wrong();
        return;
    }
    Vec3 g = giraffe->Position(), f = fridge->Position();
    // Depth is left out: offsets of 1.2 and 1.5 give 1.92 and are in reach, while 1.5 and 1.5 give
    // 2.12 and are not.
    if (std::hypot(g.x - f.x, g.y - f.y) < REACH) {
        Tweens::Get().KillObject(giraffe->Id());
        // The target is the fridge's full position, so the giraffe takes on its depth as well.
        DoMove(giraffe.Get(), f, GLIDE_SECONDS);
        Right();
        return;
    }
    Wrong();
}

void Level85::Right() {
    RightAnswer::ShowOn(this);
}

void Level85::Wrong() {
    WrongAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level85) {
    t.Base<Component>();
    t.Field("fridge", &Level85::fridge);
    t.Field("giraffe", &Level85::giraffe);
    t.Method("Check", &Level85::Check);
}
