/*
 * Creates the app-wide services object from a template when there is none yet, and has the engine
 * keep it across scenes.
 */
#include "app/BaseController.h"

#include "app/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void BaseController::OnCreated() {
    if (AppServices::instance || gameMaster.empty()) return;
    Engine* engine = Engine::Current();
    GameObject* services = engine->Instantiate(gameMaster);
    if (!services) {
        Log::Error("the app-wide services object \"", gameMaster, "\" could not be created");
        return;
    }
    // Without this the object would belong to the first scene and go away with it.
    engine->KeepAcrossScenes(services);
}

DECLARE_COMPONENT(BaseController) {
    t.Base<Component>();
    t.Field("gameMaster", &BaseController::gameMaster);
}
