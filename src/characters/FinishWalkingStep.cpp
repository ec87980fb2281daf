/*
 * Passes two step events on to the callbacks the owner has set: Player fills in both, Player_AI
 * only onFinished.
 */
#include "characters/FinishWalkingStep.h"

#include "platform/core/Registry.h"

void FinishWalkingStep::OnFinish() {
    if (onFinished) onFinished();
}

void FinishWalkingStep::OnFinish2() {
    if (onFinished2) onFinished2();
}

DECLARE_COMPONENT(FinishWalkingStep) {
    t.Base<Component>();
    t.Method("OnFinish", &FinishWalkingStep::OnFinish);
    t.Method("OnFinish2", &FinishWalkingStep::OnFinish2);
}
