#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace {

// The bounds of a rectangle's corners in another object's space.
Rect BoundsIn(const RectTransform& r, const GameObject* space) {
    Vec3 corners[4];
    r.GetWorldCorners(corners);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& c : corners) {
        Vec2 p = space ? space->InverseTransformPoint(c).XY() : c.XY();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// How far content [cLo, cHi] must move along one axis to cover view [vLo, vHi], or to sit at the
// view's start edge when it is smaller (`startHigh`: the start is the high end, the top).
float Correction(float cLo, float cHi, float vLo, float vHi, bool startHigh) {
    if (cHi - cLo <= vHi - vLo) return startHigh ? vHi - cHi : vLo - cLo;
    if (cHi < vHi) return vHi - cHi;
    if (cLo > vLo) return vLo - cLo;
    return 0;
}

}  // namespace

void ScrollRect::OnCreated() {
    RectTransform::Require(Object());
}

GameObject* ScrollRect::ViewportObject() const {
    RectTransform* v = viewport.Get();
    return v ? v->Object() : Object();
}

Vec2 ScrollRect::LocalPointer(Vec2 screen) const {
    RectTransform* c = content.Get();
    const Canvas* canvas = Canvas::Of(Object());
    if (!c || !canvas) return {};
    GameObject* space = c->Object()->Parent();
    Vec3 world = canvas->ScreenToWorld(screen);
    return space ? space->InverseTransformPoint(world).XY() : world.XY();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (RectTransform* c = content.Get()) dragStartContent = c->AnchoredPosition();
    dragStartPointer =
        LocalPointer(data.pressPosition);  // the content follows from where the finger went down
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 target = dragStartContent + (LocalPointer(data.position) - dragStartPointer);
    Vec2 now = c->AnchoredPosition();
    MoveContent(target - now);
}

void ScrollRect::Scroll(float wheel) {
    if (wheel == 0) return;
    // The wheel turned away from the player shows what is above: the content moves down.
    float step = -wheel * scrollSensitivity;
    MoveContent(vertical ? Vec2{0, step} : Vec2{step, 0});
}

void ScrollRect::MoveContent(Vec2 offset) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    c->SetAnchoredPosition(c->AnchoredPosition() + offset);
    ClampContent();
}

void ScrollRect::ClampContent() {
    RectTransform* c = content.Get();
    const RectTransform* v = RectTransform::Of(ViewportObject());
    if (!c || !v || !c->LaidOut()) return;
    GameObject* space = c->Object()->Parent();
    Rect inner = BoundsIn(*c, space), view = BoundsIn(*v, space);
    Vec2 shift;
    if (horizontal) shift.x = Correction(inner.x, inner.x + inner.width, view.x, view.x + view.width, false);
    if (vertical) shift.y = Correction(inner.y, inner.y + inner.height, view.y, view.y + view.height, true);
    if (shift != Vec2{}) c->SetAnchoredPosition(c->AnchoredPosition() + shift);
}

DECLARE_COMPONENT(ScrollRect) {
    t.Base<Component>();
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Method("Scroll", &ScrollRect::Scroll);
}
