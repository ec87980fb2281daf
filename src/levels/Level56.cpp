/*
 * Solves the level when both drop checks report their pieces in place. CheckComplete only
 * schedules CheckNow, so each release gets its own delayed look, and one that comes too early ends
 * without an answer.
 */
#include "levels/Level56.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/components/DropCheckComplete.h"

void Level56::CheckComplete() {
    Invoke([this] { CheckNow(); }, CHECK_DELAY);
}

void Level56::CheckNow() {
    if (!a || !b) {
        Log::Error("Level56: ", Object()->Path(), " needs both drop checks a and b");
        return;
    }
    if (!a->IsInDestination() || !b->IsInDestination()) return;
    RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level56) {
    t.Base<Component>();
    t.Field("a", &Level56::a);
    t.Field("b", &Level56::b);
    t.Method("CheckComplete", &Level56::CheckComplete);
}
