// The on-screen joystick: press anywhere on it and drag; the knob follows the pointer within
// RADIUS of its rest point and the stick publishes a unit direction. It only measures: the human
// character turns the direction and the two notifications into walking.
//
// On a desktop the arrow keys and WASD feed the same direction and notifications while no pointer
// holds the stick, so the match can be played from the keyboard. A component can steer it the same
// way (the autopilot): Steer() holds it towards a direction, StopSteering() lets go; a pointer on the
// stick always wins, and the keys wait while a component steers.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class AnalogStick : public Component {
public:
    static constexpr float RADIUS = 80.0f;          // local units of the joystick node
    static constexpr float RELEASE_SECONDS = 0.1f;  // the knob's glide home
    static constexpr float ZERO_OFFSET = 1e-5f;     // shorter offsets give a zero direction

    Handle<GameObject> background;
    Handle<GameObject> pointer;
    Vec3 originalPosition;
    Vec3 direction;
    Event<> onMoving;
    Event<> onEndMoving;

    static inline Handle<AnalogStick> instance;

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    bool ReceivesInterfacePointer() const override { return true; }
    // The knob follows from the first pixel: a stick is never clicked, so no threshold guards a click.
    bool DragsFromFirstPixel() const override { return true; }

    // The pointer as a knob position in the joystick's local space, within RADIUS of the rest point.
    Vec3 GetTouchPos() const;
    void Moving();
    void Release();

    // The knob's offset from rest, normalised; zero for a practically zero offset.
    static Vec3 DirectionOf(Vec3 offset);
    // The direction of the arrow keys and WASD held this frame (zero when none or opposite ones).
    static Vec3 KeyDirection();
    bool IsHeldByPointer() const { return pointerHeld; }

    // Holds the stick towards `towards` (any length; zero holds it at rest) as the keys do, until
    // StopSteering(). Ignored while a pointer holds the stick.
    void Steer(Vec3 towards);
    // Lets go as a released key does; nothing when no component steers.
    void StopSteering();
    bool IsSteered() const { return steered; }

private:
    // Moves the knob to a local position and publishes the direction.
    void MoveKnobTo(Vec3 local);
    bool pointerHeld = false;
    bool keysHeld = false;
    bool steered = false;
};
