#include "levels/Level49.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"

namespace {

// Quicker than this after the previous tap continues the run. Game time is counted in whole
// ticks, so the gap is compared in ticks: a float difference of two times could land either side.
const Ticks QUICK_TAP = SecondsToTicks(0.3);

}  // namespace

void Level49::TapDog() {
    Ticks now = Time::now;
    if (!hasLastTap || now - lastTapTicks < QUICK_TAP)
        ++numQuickTap;
    else
        numQuickTap = 1;
    hasLastTap = true;
    lastTapTicks = now;
    lastTapTime = static_cast<float>(TicksToSeconds(now));
    if (numQuickTap == 3) {
        if (dog1) dog1->SetActive(false);
        if (dog2) dog2->SetActive(true);
        RightAnswer::ShowOn(this);
    }
}

DECLARE_COMPONENT(Level49) {
    t.Base<Component>();
    t.Field("dog1", &Level49::dog1);
    t.Field("dog2", &Level49::dog2);
    t.Field("hasLastTap", &Level49::hasLastTap);
    t.Field("lastTapTime", &Level49::lastTapTime);
    t.Field("numQuickTap", &Level49::numQuickTap);
    t.Method("TapDog", &Level49::TapDog);
}
