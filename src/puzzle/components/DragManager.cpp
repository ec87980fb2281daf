/*
 * Turns press, drag and release into the motion of one target object. The press records the owning
 * finger and the offset in delta; each drag takes that finger's world point, lets DragPosition add
 * the offset and apply the bounds, and hands the result to MoveTarget. The release may start a
 * glide home and a return to normal size. OnStart must run before the first glide, because it
 * stores the place to return to.
 */
#include "puzzle/components/DragManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Tween.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/components/PuzzleInput.h"

namespace {

constexpr float GO_BACK_SECONDS = 0.3f;

// Into [low, high], testing the low end first. Margins wider than the view (a small camera) leave
// a band whose ends cross; a piece above the low end then goes to the high end, a defined place
// where std::clamp would have none.
float IntoBand(float v, float low, float high) {
    // With a view size of 2, a bottom margin of 3 and a top margin of 2, the band runs from 1 to
    // 0: a piece at 0.5 goes to 1, and one at 1.5 goes to 0.
    if (v < low) return low;
    return v > high ? high : v;
}

}  // namespace

// Falls back to this object, so a call made before OnStart has filled targetTr still has something
// to act on.
GameObject* DragManager::Target() const {
    return targetTr ? targetTr.Get() : Object();
}

void DragManager::OnStart() {
    if (!targetTr) targetTr = Object();
    // Home is the world position at start, not the position at the press, so repeated drags all
    // glide back to the same place.
    originalPosition = targetTr->Position();
}

std::optional<Touch> DragManager::GetTouch(int32_t fingerID) {
    return Input::FindTouch(fingerID);
}

void DragManager::OnMouseDown() {
    mouseDown = true;
    mouseUp = false;
    Vec2 pointer = Input::MousePosition();
    if (Input::TouchCount() > 0) {
        Touch first = Input::GetTouch(0);
        // The first touch in the list becomes the owner. Without touches the mouse position is
        // used and fingerID is not consulted.
        fingerID = first.fingerId;
        pointer = first.position;
    }
    if (pickScale.enabled && PuzzleHost::Interactable()) ScaleTargetTo(pickScale.scaleTo);
    std::optional<Vec3> world = PuzzleInput::WorldPoint(pointer);
    if (!world) return;
    // With the target at x 3 and the pointer at x 1, delta.x is 2; a pointer moved to x 4 then
    // asks for x 6. Without this offset the piece would jump to centre itself on the pointer.
    delta = Target()->Position() - *world;
}

void DragManager::ScaleTargetTo(float scale) {
    GameObject* target = Target();
    // A quick press and release would otherwise leave two tweens pulling the same scale in
    // different directions.
    Tweens::Get().KillTarget(target->Id(), "scale");
    DoScale(target, scale, pickScale.time);
}

void DragManager::OnMouseDrag() {
    // Once a release has been accepted, mouseUp blocks further drags until the next press clears
    // it.
    if (mouseUp || !PuzzleHost::Interactable()) return;
    Vec2 pointer = Input::MousePosition();
    if (Input::TouchCount() > 0) {
        std::optional<Touch> owner = GetTouch(fingerID);
        if (!owner) return;  // the finger that owns the drag has lifted
        pointer = owner->position;
    }
    std::optional<Vec3> world = PuzzleInput::WorldPoint(pointer);
    if (!world) return;
    MoveTarget(DragPosition(*world));
}

Vec3 DragManager::DragPosition(Vec3 pointerWorld) const {
    Vec3 p = pointerWorld + delta;
    const Camera* camera = Camera::Main();
    float size = camera ? camera->orthographicSize : 0;
    float halfWidth = camera ? size * camera->Aspect() : 0;
    // With an orthographic size of 5 and the default margins, y stays between -4 and 3. With an
    // aspect of 0.5 the half width is 2.5, so x stays between -2.5 and 2.5.
    if (clampV) p.y = IntoBand(p.y, BOffset - size, size - TOffset);
    if (clampH) p.x = IntoBand(p.x, LOffset - halfWidth, halfWidth - ROffset);
    // The limits come after the view band and can therefore place the piece outside it. The
    // maximum is applied last, so it wins if a minimum is set above it.
    if (minX) p.x = std::max(p.x, minXValue);
    if (minY) p.y = std::max(p.y, minYValue);
    if (maxX) p.x = std::min(p.x, maxXValue);
    if (maxY) p.y = std::min(p.y, maxYValue);
    return p;
}

void DragManager::MoveTarget(Vec3 to) {
    GameObject* target = Target();
    if (useRigidbody) {
        if (Rigidbody* body = target->GetComponent<Rigidbody>()) {
            body->MovePosition({to.x, to.y});
            return;
        }
        Log::Error("DragManager: ", target->Path(), " has no Rigidbody to move; moving its transform");
        // Switched off so the error is logged once and later drags go straight to the transform.
        useRigidbody = false;
    }
    target->SetPosition(to);
}

void DragManager::OnMouseUp() {
    if (!PuzzleHost::Interactable()) return;
    if (goBackOnMouseUp) DoMove(Target(), originalPosition, GO_BACK_SECONDS).SetEase(Ease::Linear);
    if (pickScale.enabled) ScaleTargetTo(pickScale.scaleNormal);
    mouseDown = false;
    mouseUp = true;
}

DECLARE_COMPONENT(DragManager) {
    t.Base<Component>();
    t.Field("targetTr", &DragManager::targetTr);
    t.Field("clampV", &DragManager::clampV);
    t.Field("clampH", &DragManager::clampH);
    t.Field("TOffset", &DragManager::TOffset);
    t.Field("BOffset", &DragManager::BOffset);
    t.Field("LOffset", &DragManager::LOffset);
    t.Field("ROffset", &DragManager::ROffset);
    t.Field("minX", &DragManager::minX);
    t.Field("minXValue", &DragManager::minXValue);
    t.Field("maxX", &DragManager::maxX);
    t.Field("maxXValue", &DragManager::maxXValue);
    t.Field("minY", &DragManager::minY);
    t.Field("minYValue", &DragManager::minYValue);
    t.Field("maxY", &DragManager::maxY);
    t.Field("maxYValue", &DragManager::maxYValue);
    t.Field("goBackOnMouseUp", &DragManager::goBackOnMouseUp);
    t.Field("useRigidbody", &DragManager::useRigidbody);
    t.Field("pickScale", &DragManager::pickScale);
    t.Field("delta", &DragManager::delta);
    t.Field("originalPosition", &DragManager::originalPosition);
    t.Field("fingerID", &DragManager::fingerID);
    t.Field("mouseDown", &DragManager::mouseDown);
    t.Field("mouseUp", &DragManager::mouseUp);
    t.Method("OnMouseDown", &DragManager::OnMouseDown);
    t.Method("OnMouseDrag", &DragManager::OnMouseDrag);
    t.Method("OnMouseUp", &DragManager::OnMouseUp);
}
