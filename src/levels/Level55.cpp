/*
 * Adds up frame time while the dog is dragged and swaps its objects once the total passes the
 * limit. Nothing here resets the total, and each missing object is simply skipped.
 */
#include "levels/Level55.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "puzzle/RightAnswer.h"

void Level55::Dragging() {
    dragTime += Time::deltaTime;
    if (!(dragTime > DRAG_SECONDS)) return;
    if (sad) sad->SetActive(false);
    if (happy) happy->SetActive(true);
    if (tail) tail->SetActive(true);
    RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level55) {
    t.Base<Component>();
    t.Field("tail", &Level55::tail);
    t.Field("sad", &Level55::sad);
    t.Field("happy", &Level55::happy);
    t.Field("dragTime", &Level55::dragTime);
    t.Method("Dragging", &Level55::Dragging);
}
