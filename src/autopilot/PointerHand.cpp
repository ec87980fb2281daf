/*
 * Turns a wish to press a button or collider into a finger-down and a finger-up event on the input
 * queue. Reaches finds the screen point and checks what a press there would hit, TapAt puts the
 * finger down, and Update lifts it on a later frame, so Update has to run every frame.
 */
#include "autopilot/PointerHand.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Picking.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiInfo.h"
#include "platform/ui/UiLayout.h"

namespace {

void Push(RawInputKind kind, Vec2 at) {
    RawInputEvent e;
    e.kind = kind;
    e.finger = PointerHand::FINGER;
    e.position = at;
    InputQueue::Push(e);
}

}  // namespace

PointerHand::~PointerHand() {
    if (down) Push(RawInputKind::PointerUp, at);
}

long PointerHand::CurrentFrame() {
    return Time::frame;
}

bool PointerHand::Reaches(const Button* button, Vec2& screen) {
    if (!button || !button->Object() || !button->IsInteractable()) return false;
    // The layout is brought up to date first, or the rectangle and the hit test could use old
    // positions.
    UiLayout::EnsureCurrent();
    Rect rect;
    if (!UiInfo::ScreenRect(*button->Object(), rect)) return false;
    screen = rect.Center();
    return UiEvents::Hit(screen).receiver == button->Object();
}

bool PointerHand::Reaches(const Collider* collider, Vec2& screen) {
    const Camera* camera = Camera::Main();
    if (!collider || !camera || !collider->IsActiveAndEnabled()) return false;
    Rect bounds = collider->Bounds();
    screen = camera->WorldToScreen({bounds.Center().x, bounds.Center().y, 0});
    UiLayout::EnsureCurrent();
    // Anything else picked at that point means the collider is covered.
    return Picking::Pick(screen) == collider;
}

bool PointerHand::PressButton(const Button* button) {
    Vec2 screen;
    // `screen` is usable only after Reaches returns true.
    if (IsBusy() || !Reaches(button, screen)) return false;
    TapAt(screen);
    return true;
}

bool PointerHand::PressCollider(const Collider* collider) {
    Vec2 screen;
    if (IsBusy() || !Reaches(collider, screen)) return false;
    TapAt(screen);
    return true;
}

void PointerHand::TapAt(Vec2 screen) {
    Push(RawInputKind::PointerDown, screen);
    down = true;
    downFrame = CurrentFrame();
    at = screen;
    ++taps;
}

void PointerHand::Update() {
    // Held for one whole frame, as the driver's tap does: the press is seen, then the release.
    if (!down || CurrentFrame() <= downFrame) return;
    Push(RawInputKind::PointerUp, at);
    down = false;
    // IsBusy still holds on the lifting frame: down on 100, up on 101, next press on 102 at the
    // earliest.
    liftedFrame = CurrentFrame();
}
