/*
 * Forwards a click to SceneFlow::Load, which ignores it while a scene change is running.
 */
#include "app/SceneButton.h"

#include "app/SceneFlow.h"
#include "platform/core/Registry.h"

void SceneButton::OnClick() {
    SceneFlow::Load(scene);
}

DECLARE_COMPONENT(SceneButton) {
    t.Base<Component>();
    t.Field("scene", &SceneButton::scene);
    t.Method("OnClick", &SceneButton::OnClick);
}
