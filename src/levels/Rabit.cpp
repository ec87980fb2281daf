/*
 * Samples the controls once a frame into move and jump, which the physics step then uses to push,
 * jump, turn and limit the body. xScale holds the size without a facing, and Steer combines it
 * with the direction. The animator is reached through InState and Trigger, which do nothing
 * without one, so the rabbit can still move unanimated.
 */
#include "levels/Rabit.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "puzzle/PuzzleHost.h"

void Rabit::OnStart() {
    m_Rigidbody = GetComponent<Rigidbody>();
    anim = GetComponent<Animator>();
    // Taken from the object at start, so it replaces any value the field was given before.
    xScale = Object()->localScale.x;
    if (!m_Rigidbody) Log::Error("Rabit: ", Object()->Path(), " has no Rigidbody; it cannot move");
}

bool Rabit::ContainPosition(const Collider* collider, Vec2 screenPosition) {
    const Camera* camera = Camera::Main();
    if (!collider || !camera) return false;
    Vec2 world = camera->ScreenToWorld(screenPosition);
    Rect box = collider->Bounds();
    // Points on the edges count as inside; box.x and box.y are the low corner.
    return world.x >= box.x && world.x <= box.x + box.width && world.y >= box.y &&
           world.y <= box.y + box.height;
}

bool Rabit::IsPressed(const Collider* collider) const {
    for (const Touch& touch : Input::Touches())
        if (ContainPosition(collider, touch.position)) return true;
    return false;
}

void Rabit::OnUpdate() {
    // move and jump keep their last values during a pause; the same test in OnPhysicsStep stops
    // them from acting.
    if (!PuzzleHost::Interactable()) return;
    if (!Input::IsDesktop()) {
        leftDown = IsPressed(leftBox.Get());
        rightDown = IsPressed(rightBox.Get());
        jump = IsPressed(jumpBox.Get());
        // Holding both buttons cancels out and gives 0.
        move = {leftDown && !rightDown ? -1.0f : rightDown && !leftDown ? 1.0f : 0.0f, 0};
        return;
    }
    // Unlike the touch buttons, both keys together go right, because Right is tested first.
    move = {Input::GetKey("Right") ? 1.0f : Input::GetKey("Left") ? -1.0f : 0.0f, 0};
    jump = Input::GetButton("Jump");
}

void Rabit::OnPhysicsStep() {
    if (!PuzzleHost::Interactable() || !m_Rigidbody) return;
    m_Rigidbody->AddImpulse(move * m_MovePower);
    if (jump && !InState("Rabit_Jump")) TryJump();
    Steer(TicksToSeconds(PHYSICS_STEP_TICKS));
    Vec2 v = m_Rigidbody->Velocity();
    // Limited last, after this step's push and jump. The vertical speed passes through, so jumps
    // and falls are not capped.
    m_Rigidbody->SetVelocity({std::clamp(v.x, -maxVelocity, maxVelocity), v.y});
}

void Rabit::TryJump() {
    if (!groundCheck) return;
    Vec3 from = groundCheck->Position();
    // The ray is only 0.01 long, so groundCheck has to sit almost on the ground for a jump to
    // start.
    RaycastHit hit = Physics::Raycast({from.x, from.y}, {0, -1}, k_GroundRayLength, layerMask);
    if (!hit.collider) return;  // in the air: holding jump does nothing
    // Clearing the vertical speed first gives each jump the same lift, whatever speed the body had
    // on landing.
    m_Rigidbody->SetVelocity({m_Rigidbody->Velocity().x, 0});
    m_Rigidbody->AddImpulse(Vec2{0, 1} * m_JumpPower);
    Trigger("jump");
}

void Rabit::Steer(float stepSeconds) {
    if (move.x == 0) {
        moveTime = 0;
        if (InState("Rabit_Run")) Trigger("stop");
        return;
    }
    // Height follows xScale too: with 0.5, steering left gives (-0.5, 0.5, 1).
    Object()->localScale = {xScale * (move.x > 0 ? 1.0f : -1.0f), xScale, 1};
    moveTime += stepSeconds;
    // Triggers are sent only from "Idle": "move" for up to 0.1 seconds of steering, "run" after
    // that. Releasing the controls resets the count.
    if (InState("Idle")) Trigger(moveTime > RUN_AFTER ? "run" : "move");
}

bool Rabit::InState(const char* state) const {
    return anim && anim->IsInState(state);
}

void Rabit::Trigger(const char* name) {
    if (anim) anim->SetTrigger(name);
}

void Rabit::GrowUp() {
    if (hasGrown) return;
    hasGrown = true;
    // Raised at once, because Steer writes the scale from xScale on each steered step and would
    // otherwise undo the growth.
    xScale *= GROWTH;
    // Scaling the current value keeps the facing: an x of -1 grows to -1.5.
    DoScale(Object(), Object()->localScale * GROWTH, GROW_SECONDS);
    m_MovePower *= GROWTH;
    m_JumpPower *= GROWTH;
    maxVelocity *= GROWTH;
}

DECLARE_COMPONENT(Rabit) {
    t.Base<Component>();
    t.Field("m_MovePower", &Rabit::m_MovePower);
    t.Field("m_JumpPower", &Rabit::m_JumpPower);
    t.Field("maxVelocity", &Rabit::maxVelocity);
    t.Field("layerMask", &Rabit::layerMask);
    t.Field("groundCheck", &Rabit::groundCheck);
    t.Field("leftBox", &Rabit::leftBox);
    t.Field("rightBox", &Rabit::rightBox);
    t.Field("jumpBox", &Rabit::jumpBox);
    t.Field("move", &Rabit::move);
    t.Field("jump", &Rabit::jump);
    t.Field("xScale", &Rabit::xScale);
    t.Field("hasGrown", &Rabit::hasGrown);
    t.Field("moveTime", &Rabit::moveTime);
    t.Field("leftDown", &Rabit::leftDown);
    t.Field("rightDown", &Rabit::rightDown);
    t.Method("GrowUp", &Rabit::GrowUp);
}
