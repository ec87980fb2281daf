// Enlarges or shrinks part of a level's picture: a two-finger pinch that began with both fingers
// on this object's collider, or the mouse wheel while the pointer is over it. It scales
// `zoomTarget` (this object when unset) uniformly in x and y, keeps z at 1, holds the factor in
// [minZoom, maxZoom] and raises `onZoomChanged` after every change. The camera does not move.
// The wheel waits while the puzzle's input gate is closed; the pinch does not.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class ZoomManager : public Component {
public:
    static constexpr float WHEEL_ZOOM_SPEED = 3;  // zoom per second of a turning wheel, any notch size

    float minZoom = 0;
    float maxZoom = 0;
    Handle<GameObject> zoomTarget;
    Event<> onZoomChanged;
    float zoom = 0;                 // starts as this object's own x scale
    float orthoZoomSpeed = -0.35f;  // per pixel per second; negative: spreading the fingers enlarges
    bool zooming = false;           // a pinch on this object is under way

    void OnStart() override;
    void OnUpdate() override;
    void OnPointerOver() override;

    // Clamps and applies `zoom`, then raises onZoomChanged; level scripts may set `zoom` and call it.
    void OnZoomChanged();
    // Whether a screen point, seen through the main camera at depth 0, lies inside the bounding
    // box of this object's collider.
    bool ContainPosition(Vec3 position);

private:
    void Pinch();
    bool reportedMissingCollider = false;
};
