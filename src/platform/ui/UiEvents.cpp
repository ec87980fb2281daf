#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTree.h"

namespace {

using Hook = void (Component::*)(const PointerEventData&);

struct PointerState {
    PointerEventData data;
    bool down = false;
    Vec2 last;
    float dragThreshold = UiEvents::DRAG_THRESHOLD;  // of the object the drag would go to
};

// A deque: a state stays where it is while others are added.
std::deque<PointerState>& Pointers() {
    static std::deque<PointerState> pointers;
    return pointers;
}

PointerState& StateOf(int finger) {
    for (PointerState& s : Pointers())
        if (s.data.finger == finger) return s;
    Pointers().push_back({});
    Pointers().back().data.finger = finger;
    return Pointers().back();
}

bool Takes(const Component* c, bool drags) {
    if (!c->IsActiveAndEnabled() || !c->ReceivesInterfacePointer()) return false;
    return !drags || !dynamic_cast<const Selectable*>(c);
}

// The first object from the hit upwards, within its canvas, with a receiver (that takes drags).
GameObject* FindReceiver(GameObject* hit, bool drags) {
    const Canvas* canvas = hit ? Canvas::Of(hit) : nullptr;
    for (GameObject* o = hit; o; o = o->Parent()) {
        for (Component* c : o->GetComponents<Component>())
            if (Takes(c, drags)) return o;
        if (canvas && o == canvas->Object()) break;
    }
    return nullptr;
}

// How far the pointer must move before a drag of the object begins: any movement at all when one of
// its receivers drags from the first pixel, else the interface's threshold.
float DragThresholdOf(const GameObject* o) {
    if (!o) return UiEvents::DRAG_THRESHOLD;
    for (const Component* c : o->GetComponents<Component>())
        if (Takes(c, true) && c->DragsFromFirstPixel()) return 0;
    return UiEvents::DRAG_THRESHOLD;
}

// To every receiver of the object; by handle, as a hook may destroy things. A control that is not
// interactable gets only the up (so that it can drop its pressed look).
void Deliver(const Handle<GameObject>& target, Hook hook, const PointerEventData& data) {
    GameObject* o = target.Get();
    if (!o || o->IsDestroyPending()) return;
    std::vector<Handle<Component>> receivers;
    for (Component* c : o->GetComponents<Component>())
        if (Takes(c, false)) receivers.emplace_back(c);
    for (const Handle<Component>& h : receivers) {
        Component* c = h.Get();
        if (!c || !target || target->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
        auto* control = dynamic_cast<Selectable*>(c);
        if (control && hook != &Component::OnPointerUp && !control->IsInteractable()) continue;
        (c->*hook)(data);
    }
}

void Press(PointerState& s, Vec2 at) {
    UiHit hit = UiEvents::Hit(at);
    PointerEventData& d = s.data;
    int finger = d.finger;
    d = PointerEventData{};
    d.finger = finger;
    d.position = d.pressPosition = at;
    d.hit = hit.graphic;
    d.pressed = hit.receiver;
    d.dragged = FindReceiver(hit.graphic, true);
    d.eligibleForClick = true;
    s.dragThreshold = DragThresholdOf(d.dragged.Get());
    s.down = true;
    s.last = at;
    Deliver(d.pressed, &Component::OnPointerDown, d);
}

void Move(PointerState& s, Vec2 to) {
    if (!s.down) return;
    PointerEventData& d = s.data;
    d.delta = to - s.last;
    d.position = to;
    s.last = to;
    float moved = Vec2::Distance(to, d.pressPosition);
    bool beyond = s.dragThreshold > 0 ? moved >= s.dragThreshold : moved > 0;
    if (!d.dragging && d.dragged && beyond) {
        d.dragging = true;
        d.eligibleForClick = false;
        Deliver(d.dragged, &Component::OnBeginDrag, d);
    }
    if (d.dragging && d.delta != Vec2{}) Deliver(d.dragged, &Component::OnDrag, d);
}

void Release(PointerState& s, Vec2 at, bool cancelled) {
    if (!s.down) return;
    Move(s, at);
    PointerEventData d = s.data;
    s.down = false;
    s.data = PointerEventData{};
    s.data.finger = d.finger;
    UiHit over = UiEvents::Hit(at);
    d.hit = over.graphic;
    Deliver(d.pressed, &Component::OnPointerUp, d);
    if (!cancelled && d.eligibleForClick && d.pressed && over.receiver == d.pressed.Get())
        Deliver(d.pressed, &Component::OnPointerClick, d);
    if (d.dragging) Deliver(d.dragged, &Component::OnEndDrag, d);
}

void Process(const Touch& t) {
    PointerState& s = StateOf(t.fingerId);
    // Both edges in one frame: held at the end means it went up first, then down again.
    bool releasedFirst = t.pressed && t.released && t.held;
    if (releasedFirst) Release(s, t.releasePosition, false);
    if (t.pressed) Press(s, t.pressPosition);
    if (t.released && !releasedFirst)
        Release(s, t.releasePosition, false);
    else if (t.held)
        Move(s, t.position);
    // Lifted while it could not be seen (the mouse, while fingers were down): it ends quietly.
    if (s.down && !t.held) Release(s, t.position, true);
}

// A finger that went away without being seen to lift (the input layer was reset) ends quietly.
void DropVanished(const std::vector<int>& seen) {
    for (PointerState& s : Pointers())
        if (s.down && std::find(seen.begin(), seen.end(), s.data.finger) == seen.end())
            Release(s, s.last, true);
}

void ScrollWheel() {
    float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel == 0) return;
    UiHit hit = UiEvents::Hit(Input::MousePosition());
    for (GameObject* o = hit.graphic; o; o = o->Parent()) {
        for (ScrollRect* s : o->GetComponents<ScrollRect>()) {
            if (!s->IsActiveAndEnabled()) continue;
            s->Scroll(wheel);
            return;
        }
    }
}

}  // namespace

namespace UiEvents {

void ProcessFrame() {
    UiLayout::EnsureCurrent();
    std::vector<int> seen;
    const std::vector<Touch> touches = Input::Touches();
    for (const Touch& t : touches) {
        seen.push_back(t.fingerId);
        Process(t);
    }
    // Without touches the primary pointer is the mouse; with them, it follows the first finger.
    if (touches.empty()) {
        seen.push_back(-1);
        Process(Input::PrimaryPointer());
    } else if (StateOf(-1).down) {
        seen.push_back(-1);
    }
    DropVanished(seen);
    ScrollWheel();
}

void Reset() {
    Pointers().clear();
}

UiHit Hit(Vec2 screen) {
    std::vector<UiEntry> entries = UiTree::Collect();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->raycastable || !it->Contains(screen)) continue;
        GameObject* graphic = it->graphic->Object();
        return {graphic, FindReceiver(graphic, false)};
    }
    return {};
}

bool BlocksAt(Vec2 screen) {
    return Hit(screen).graphic != nullptr;
}

}  // namespace UiEvents

UiHit UiRaycast(Vec2 screen) {
    UiLayout::Rebuild();
    return UiEvents::Hit(screen);
}
