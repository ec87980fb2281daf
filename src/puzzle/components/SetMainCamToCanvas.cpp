/*
 * Assigns the camera that is main at the start; a camera that becomes main later is not picked up
 * by this component.
 */
#include "puzzle/components/SetMainCamToCanvas.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

void SetMainCamToCanvas::OnStart() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) {
        Log::Error(Object()->Path(), ": SetMainCamToCanvas needs a Canvas");
        return;
    }
    canvas->worldCamera = Camera::Main();
}

DECLARE_COMPONENT(SetMainCamToCanvas) {
    t.Base<Component>();
}
