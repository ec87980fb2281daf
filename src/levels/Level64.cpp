/*
 * Solves the level when three drop checks agree. Each CheckComplete call schedules one CheckNow,
 * which reads their state afresh, so the pieces may be placed in any order.
 */
#include "levels/Level64.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/components/DropCheckComplete.h"

void Level64::CheckComplete() {
    Invoke([this] { CheckNow(); }, CHECK_DELAY);
}

void Level64::CheckNow() {
    // All three handles are used below, so one missing piece stops the check.
    if (!a || !b || !c) {
        Log::Error("Level64: ", Object()->Path(), " needs the three drop checks a, b and c");
        return;
    }
    if (!a->IsInDestination() || !b->IsInDestination() || !c->IsInDestination()) return;
    RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level64) {
    t.Base<Component>();
    t.Field("a", &Level64::a);
    t.Field("b", &Level64::b);
    t.Field("c", &Level64::c);
    t.Method("CheckComplete", &Level64::CheckComplete);
}
