#include "puzzle/components/ZoomManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "puzzle/PuzzleHost.h"

void ZoomManager::OnStart() {
    if (!zoomTarget) zoomTarget = Object();
    // The own transform's scale, also when another object is the target.
    zoom = Object()->localScale.x;
}

void ZoomManager::OnUpdate() {
    Pinch();
}

void ZoomManager::Pinch() {
    if (Input::TouchCount() != 2) {
        zooming = false;
        return;
    }
    Touch first = Input::GetTouch(0);
    Touch second = Input::GetTouch(1);
    if (!zooming) {
        // Once begun, the pinch goes on off the collider until the number of fingers changes.
        if (!ContainPosition({first.position.x, first.position.y, 0}) ||
            !ContainPosition({second.position.x, second.position.y, 0}))
            return;
        zooming = true;
    }
    float previous =
        ((first.position - first.deltaPosition) - (second.position - second.deltaPosition)).Length();
    float current = (first.position - second.position).Length();
    zoom += (previous - current) * orthoZoomSpeed * Time::deltaTime;
    OnZoomChanged();
}

void ZoomManager::OnPointerOver() {
    if (!PuzzleHost::Interactable()) return;
    float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel == 0) return;
    // Only the wheel's direction counts, so a notch zooms the same on every mouse.
    zoom += (wheel > 0 ? WHEEL_ZOOM_SPEED : -WHEEL_ZOOM_SPEED) * Time::deltaTime;
    OnZoomChanged();
}

void ZoomManager::OnZoomChanged() {
    // min then max, not std::clamp: a scene whose limits are the wrong way round gets maxZoom, not
    // undefined behaviour.
    zoom = std::min(std::max(zoom, minZoom), maxZoom);
    if (zoomTarget) zoomTarget->localScale = {zoom, zoom, 1};
    onZoomChanged.Invoke();
}

bool ZoomManager::ContainPosition(Vec3 position) {
    const Collider* collider = GetComponent<Collider>();
    const Camera* camera = Camera::Main();
    if (!collider || !camera) {
        if (!reportedMissingCollider)
            Log::Error(Object()->Path(), ": ZoomManager needs a collider on its object and a main camera");
        reportedMissingCollider = true;
        return false;
    }
    return collider->Bounds().Contains(camera->ScreenToWorld({position.x, position.y}));
}

DECLARE_COMPONENT(ZoomManager) {
    t.Base<Component>();
    t.Field("minZoom", &ZoomManager::minZoom);
    t.Field("maxZoom", &ZoomManager::maxZoom);
    t.Field("zoomTarget", &ZoomManager::zoomTarget);
    t.Field("onZoomChanged", &ZoomManager::onZoomChanged);
    t.Field("zoom", &ZoomManager::zoom);
    t.Field("orthoZoomSpeed", &ZoomManager::orthoZoomSpeed);
    t.Field("zooming", &ZoomManager::zooming);
    t.Method("OnZoomChanged", &ZoomManager::OnZoomChanged);
    t.Method("ContainPosition", &ZoomManager::ContainPosition);
}
