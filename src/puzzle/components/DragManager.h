// Makes a world object follow the pointer pressed on this object's collider (or on a child's,
// through DragChild): the object keeps the offset it had from the pointer at the press, stays in
// the camera's view band and the optional limits, and may glide back to its start at the release.
//
// The view band is measured from the world origin with the main camera's orthographic size and
// aspect, so a puzzle camera is expected to sit at the origin. On a touch screen the finger that
// was first on the screen at the press owns the drag: other fingers never move the object, and
// once the owner lifts it stops. Drags and releases wait while puzzle input is paused; the press
// is always taken, so a drag that began during a pause goes on when input comes back.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "puzzle/components/ScaleItem.h"

class DragManager : public Component {
public:
    Handle<GameObject> targetTr;  // the object that moves; this object when unset
    bool clampV = true;
    bool clampH = true;
    float TOffset = 2;  // margin below the top of the view band
    float BOffset = 1;  // margin above its bottom
    float LOffset = 0;
    float ROffset = 0;
    bool minX = false;
    float minXValue = 0;
    bool maxX = false;
    float maxXValue = 0;
    bool minY = false;
    float minYValue = 0;
    bool maxY = false;
    float maxYValue = 0;
    bool goBackOnMouseUp = false;  // level scripts may switch it off while the game runs
    bool useRigidbody = false;     // move through the target's body, at the next physics step
    // With `enabled`, the piece grows to `scaleTo` while it is held and settles back to
    // `scaleNormal` at the release, each in `time` seconds, so the player sees what they picked.
    ScaleItem pickScale;
    Vec3 delta;  // target position minus the pointer's world point at the press
    Vec3 originalPosition;
    int32_t fingerID = -100;
    bool mouseDown = false;
    bool mouseUp = false;

    void OnStart() override;
    void OnPointerPressed() override { OnMouseDown(); }
    void OnPointerDragged() override { OnMouseDrag(); }
    void OnPointerReleased() override { OnMouseUp(); }

    // The press, drag and release of a pointer on this object's collider or a child's.
    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();

    // The touch of that finger this frame (also in the frame it lifted), or none.
    static std::optional<Touch> GetTouch(int32_t fingerID);
    // Where the dragged object goes for a pointer at this world point: the offset, the view band,
    // then the limits.
    Vec3 DragPosition(Vec3 pointerWorld) const;

private:
    GameObject* Target() const;
    void MoveTarget(Vec3 to);
    void ScaleTargetTo(float scale);
};
