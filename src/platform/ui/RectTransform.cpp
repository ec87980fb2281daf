/*
 * Turns anchors, pivot and size delta into a rectangle and a local position, and keeps both in
 * step with code that moves the transform directly. Place stores the anchors' point in `reference`
 * and the position it wrote in `writtenLocal`; a transform that later differs from `writtenLocal`
 * was moved from outside, and the move is read back into `anchoredPosition`. Drive overrides that
 * reading for the next Place. NoteLaidOut keeps a snapshot of the inputs, against which
 * ChangedSinceNoted tells whether another pass is needed.
 */
#include "platform/ui/RectTransform.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Require(GameObject* object) {
    if (RectTransform* r = Of(object)) return r;
    return object ? object->AddComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    Vec2 low{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 high{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    return Lerp(low, high, pivot);
}

// The anchored position that the transform's current local position stands for.
Vec2 RectTransform::ReadTransformMove() const {
    Vec2 local = Object()->localPosition.XY();
    // Before the first pass a zero position means that nobody placed the object, so the field's
    // own value stands.
    if (!laidOut) return local == Vec2{} ? anchoredPosition : local - reference;
    // An untouched transform returns the stored field, so a direct write to `anchoredPosition`
    // survives until the next pass. With reference 100 and written 110, a transform moved to 130
    // reads as 30.
    return local == writtenLocal ? anchoredPosition : local - reference;
}

Vec2 RectTransform::AnchoredPosition() const {
    return laidOut ? ReadTransformMove() : anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    if (!laidOut) return;
    // Recorded together with the transform, or the next pass would take this for an outside move.
    writtenLocal = reference + position;
    Object()->localPosition.x = writtenLocal.x;
    Object()->localPosition.y = writtenLocal.y;
}

void RectTransform::SetSize(Vec2 size) {
    // Uses the parent rectangle of the last pass: anchors 0 to 1 in a 400 wide parent and a wanted
    // width of 300 give a size delta of -100.
    Vec2 span{(anchorMax.x - anchorMin.x) * parentRect.width,
              (anchorMax.y - anchorMin.y) * parentRect.height};
    sizeDelta = size - span;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::Place(const Rect& parent) {
    Vec2 newReference = AnchorReference(parent);
    if (!laidOut) reference = newReference;  // a transform placed before the first pass is read against it
    // Must run before `reference` is replaced: the transform still holds a position relative to
    // the old anchors' point, and a resized parent would otherwise distort the move.
    if (!driven) anchoredPosition = ReadTransformMove();
    // Holds for one pass only; a group has to call Drive again before each Place.
    driven = false;
    parentRect = parent;
    reference = newReference;
    laidOut = true;
    root = false;

    Vec2 span{(anchorMax.x - anchorMin.x) * parent.width, (anchorMax.y - anchorMin.y) * parent.height};
    Vec2 size = span + sizeDelta;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    writtenLocal = reference + anchoredPosition;
    Object()->localPosition.x = writtenLocal.x;
    Object()->localPosition.y = writtenLocal.y;
}

void RectTransform::Drive(Vec2 anchor, Vec2 position, Vec2 size) {
    // Equal anchors span nothing, so the size delta below is the whole size.
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    driven = true;
}

void RectTransform::SetRootRect(Vec2 size) {
    sizeDelta = size;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    parentRect = rect;
    reference = {};
    writtenLocal = Object()->localPosition.XY();  // nothing places a root: its transform is its own
    laidOut = true;
    root = true;
}

bool RectTransform::Inputs::operator==(const Inputs& o) const {
    return std::memcmp(this, &o, sizeof(Inputs)) == 0;  // bitwise: a NaN is the same NaN
}

RectTransform::Inputs RectTransform::CurrentInputs() const {
    const GameObject* o = Object();
    Inputs in{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, {}, {}, 0};
    // For a root these stay zero, so moving or scaling it never counts as a change.
    if (!root) {
        in.localPosition = o->localPosition;
        in.localScale = o->localScale;
        in.localRotation = o->localRotation;
    }
    return in;
}

bool RectTransform::ChangedSinceNoted() const {
    return !noted || !(CurrentInputs() == seen);
}

void RectTransform::NoteLaidOut() {
    seen = CurrentInputs();
    noted = true;
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    const Rect& r = rect;
    const Vec3 local[4] = {
        {r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) corners[i] = Object()->TransformPoint(local[i]);
}

Tween DoAnchorPos(RectTransform* rect, Vec2 to, float duration) {
    // The tween can outlive the element; through the handle both callbacks then do nothing.
    Handle<RectTransform> h = rect;
    return DoVector2(
        rect->Object(), [h] { return h ? h->AnchoredPosition() : Vec2{}; },
        [h](Vec2 v) {
            if (h) h->SetAnchoredPosition(v);
        },
        to, duration, "anchoredPosition");
}

DECLARE_COMPONENT(RectTransform) {
    t.Base<Component>();
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Property("size", &RectTransform::Size, &RectTransform::SetSize);
    t.Method("SetAnchoredPosition", &RectTransform::SetAnchoredPosition);
    t.Method("SetSize", &RectTransform::SetSize);
}
