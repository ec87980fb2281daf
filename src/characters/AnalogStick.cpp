/*
 * Turns pointer, keyboard and component steering into one knob position and, from that, a unit
 * direction. The three inputs meet in MoveKnobTo, let go through Release, and are kept apart by
 * the flags pointerHeld, steered and keysHeld. A press clears the other two flags, Steer yields to
 * a held pointer, and the keys are read only when neither is active. OnStart records the rest
 * point from which offsets are measured.
 */
#include "characters/AnalogStick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Tween.h"

void AnalogStick::OnCreated() {
    instance = this;
}

void AnalogStick::OnStart() {
    if (pointer) originalPosition = pointer->localPosition;
}

// The length check keeps a vanishing offset from being normalised. An offset of {3, 4, 0} gives
// {0.6, 0.8, 0}.
Vec3 AnalogStick::DirectionOf(Vec3 offset) {
    if (offset.Length() <= ZERO_OFFSET) return {};
    return offset.Normalized();
}

// Opposite keys cancel out. Right with Up sums to {1, 1, 0}, which normalises to about {0.71,
// 0.71, 0}, so a diagonal is no faster than a straight line.
Vec3 AnalogStick::KeyDirection() {
    float x = 0, y = 0;
    if (Input::GetKey("Right") || Input::GetKey("D")) x += 1;
    if (Input::GetKey("Left") || Input::GetKey("A")) x -= 1;
    if (Input::GetKey("Up") || Input::GetKey("W")) y += 1;
    if (Input::GetKey("Down") || Input::GetKey("S")) y -= 1;
    return DirectionOf({x, y, 0});
}

Vec3 AnalogStick::GetTouchPos() const {
    Vec2 screen;
    if (Input::GetDeviceType() == DeviceType::Handheld) {
        if (Input::TouchCount() > 0) screen = Input::GetTouch(0).position;
    } else {
        screen = Input::MousePosition();
    }
    Camera* camera = Camera::Main();
    // The rest point means a zero offset, hence a zero direction.
    if (!camera) return originalPosition;
    Vec2 world = camera->ScreenToWorld(screen);
    Vec3 p = Object()->InverseTransformPoint({world.x, world.y, 0});
    p.z = 0;
    Vec3 offset = p - originalPosition;
    // An offset of {0, 160, 0} is pulled back to {0, 80, 0}; one within the radius stays as it is.
    if (offset.Length() > RADIUS) p = originalPosition + offset.Normalized() * RADIUS;
    return p;
}

void AnalogStick::MoveKnobTo(Vec3 local) {
    if (pointer) {
        Tweens::Get().KillObject(pointer->Id());  // a glide home still under way
        pointer->localPosition = local;
    }
    // Set before the event, so a listener reading it gets this position's direction and not the
    // last one.
    direction = DirectionOf(local - originalPosition);
    onMoving.Invoke();
}

void AnalogStick::Moving() {
    MoveKnobTo(GetTouchPos());
}

// The direction keeps its last value here, so listeners must take onEndMoving itself as the signal
// to stop.
void AnalogStick::Release() {
    if (pointer) DoLocalMove(pointer.Get(), originalPosition, RELEASE_SECONDS).SetEase(Ease::OutSine);
    onEndMoving.Invoke();
}

void AnalogStick::Steer(Vec3 towards) {
    if (pointerHeld) return;
    steered = true;
    // Left set, this would make OnUpdate release the stick a second time once steering has ended.
    keysHeld = false;
    MoveKnobTo(originalPosition + DirectionOf(towards) * RADIUS);
}

void AnalogStick::StopSteering() {
    if (!steered) return;
    steered = false;
    Release();
}

void AnalogStick::OnPointerDown(const PointerEventData&) {
    pointerHeld = true;
    keysHeld = false;
    steered = false;  // a person's hand takes the stick from whatever steered it
    Moving();
}

void AnalogStick::OnDrag(const PointerEventData&) {
    if (pointerHeld) Moving();
}

void AnalogStick::OnPointerUp(const PointerEventData&) {
    if (!pointerHeld) return;
    pointerHeld = false;
    Release();
}

void AnalogStick::OnUpdate() {
    // The keyboard steers only while no pointer holds the stick, and lets go like a pointer does.
    if (pointerHeld || steered || !Input::IsDesktop()) return;
    // Tested apart from KeyDirection, because Left with Right gives a zero direction and yet still
    // counts as holding the stick.
    bool held = Input::GetKey("Right") || Input::GetKey("D") || Input::GetKey("Left") || Input::GetKey("A") ||
                Input::GetKey("Up") || Input::GetKey("W") || Input::GetKey("Down") || Input::GetKey("S");
    if (held) {
        keysHeld = true;
        MoveKnobTo(originalPosition + KeyDirection() * RADIUS);
    } else if (keysHeld) {
        keysHeld = false;
        Release();
    }
}

DECLARE_COMPONENT(AnalogStick) {
    t.Base<Component>();
    t.Field("background", &AnalogStick::background);
    t.Field("pointer", &AnalogStick::pointer);
    t.Field("originalPosition", &AnalogStick::originalPosition);
    t.Field("direction", &AnalogStick::direction);
    t.Field("onMoving", &AnalogStick::onMoving);
    t.Field("onEndMoving", &AnalogStick::onEndMoving);
    t.Static("instance", &AnalogStick::instance);
    t.Method("Moving", &AnalogStick::Moving);
    t.Method("Release", &AnalogStick::Release);
    t.Method("GetTouchPos", &AnalogStick::GetTouchPos);
    t.Method("Steer", &AnalogStick::Steer);
    t.Method("StopSteering", &AnalogStick::StopSteering);
    t.Property("steered", &AnalogStick::IsSteered);
}
