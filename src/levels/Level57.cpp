/*
 * Places the hen out of view once, at the start, from the main camera's size.
 */
#include "levels/Level57.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"

void Level57::OnStart() {
    Camera* camera = Camera::Main();
    if (!hen || !camera) {
        Log::Error("Level57: ", Object()->Path(),
                   " needs a hen and a main camera; the hen stays where it is");
        return;
    }
    // The size is half the view's height: 5 with an aspect of 2 gives 10, so the hen goes to x 17.
    float halfWidth = camera->orthographicSize * camera->Aspect();
    hen->SetPosition({BEYOND_EDGE + halfWidth, 0, 0});
}

DECLARE_COMPONENT(Level57) {
    t.Base<Component>();
    t.Field("hen", &Level57::hen);
}
