/*
 * Compares the current zoom factor with the limit at each change and stays silent up to it, since
 * the small factors on the way up are not wrong answers.
 */
#include "levels/Level29.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/components/ZoomManager.h"

void Level29::CheckComplete() {
    if (!zoomManager) {
        Log::Error("Level29: ", Object()->Path(), " has no zoomManager");
        return;
    }
    if (zoomManager->zoom <= SOLVED_ZOOM) return;
    RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level29) {
    t.Base<Component>();
    t.Field("zoomManager", &Level29::zoomManager);
    t.Method("CheckComplete", &Level29::CheckComplete);
}
