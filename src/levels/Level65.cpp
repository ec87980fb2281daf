/*
 * Solves the level once the leading circles are all active, in whatever order they appeared.
 * Nothing polls here: CheckComplete must be called after a circle is shown.
 */
#include "levels/Level65.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"

void Level65::OnStart() {
    if (circles.size() < NEEDED)
        Log::Error("Level65: ", Object()->Path(), " needs ", NEEDED, " circles, has ", circles.size(),
                   "; it can never be solved");
}

void Level65::CheckComplete() {
    if (circles.size() < NEEDED) return;
    // Circles after the fourth are ignored, and an empty handle counts as not shown.
    for (size_t i = 0; i < NEEDED; ++i)
        if (!circles[i] || !circles[i]->ActiveSelf()) return;
    RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level65) {
    t.Base<Component>();
    t.Field("circles", &Level65::circles);
    t.Method("CheckComplete", &Level65::CheckComplete);
}
