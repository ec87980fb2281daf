#include "levels/Level87.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"

void Level87::OnStart() {
    // With no targets the rule would call an untouched level solved at its first check.
    if (targets.empty()) Log::Error("Level87: ", Object()->Path(), " has no targets; it can never be solved");
}

void Level87::Check() {
    if (targets.empty()) return;
    for (const Handle<GameObject>& target : targets)
        if (target && target->ActiveSelf()) return;
    RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level87) {
    t.Base<Component>();
    t.Field("targets", &Level87::targets);
    t.Method("Check", &Level87::Check);
}
