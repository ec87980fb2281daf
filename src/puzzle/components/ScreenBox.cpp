/*
 * Finds the collider, then derives the box from the camera's orthographic size and aspect. If
 * either object is missing, the collider is left as it was.
 */
#include "puzzle/components/ScreenBox.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

void ScreenBox::OnStart() {
    if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
    Camera* camera = Camera::Main();
    if (!boxCollider || !camera) {
        Log::Error(Object()->Path(), ": ScreenBox needs a BoxCollider and a main camera");
        return;
    }
    // orthographicSize is half the view's height: size 5 with aspect 1.5 gives a box 15 wide and
    // 10 high.
    float height = 2 * camera->orthographicSize;
    boxCollider->size = Vec2(height * camera->Aspect(), height);
}

DECLARE_COMPONENT(ScreenBox) {
    t.Base<Component>();
    t.Field("boxCollider", &ScreenBox::boxCollider);
}
