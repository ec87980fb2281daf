/*
 * Walks the human's character from the joystick's state and runs its vent sequence. The stick's
 * events only switch the moving flag; the physics step reads it with the stick's direction and
 * sets the velocity, while stopping waits for the end of a walk step. Venting runs from VentIn
 * through DoJumpIn to the jump-in event, which sets insideVent, and from VentOut to the jump-out
 * event, which clears venting. OnStart wires these callbacks, so it has to come first.
 */
#include "characters/Player.h"

#include "app/GameState.h"
#include "characters/AnalogStick.h"
#include "characters/FinishJumpingVent.h"
#include "characters/FinishWalkingStep.h"
#include "match/AGameController.h"
#include "match/Vent.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextLabel.h"
#include "platform/time/Tween.h"

void Player::OnCreated() {
    instance = this;
}

void Player::OnStart() {
    // The callbacks hold a handle and test it, because the stick or the body's components may call
    // them after this character is gone.
    Handle<Player> self = this;
    if (finishWalkingStep) {
        finishWalkingStep->onFinished = [self] {
            if (self) self->OnFinished();
        };
        finishWalkingStep->onFinished2 = [self] {
            if (self) self->OnFinished2();
        };
    }
    if (finishJumpingVent) {
        finishJumpingVent->onFinishedIn = [self] {
            if (self) self->OnFinishedJumpingIn();
        };
        finishJumpingVent->onFinishedOut = [self] {
            if (self) self->OnFinishedJumpingOut();
        };
    }
    // A repeated start would merely replace the callbacks above, but here it would add a second
    // pair of listeners.
    if (AnalogStick::instance && !listening) {
        listening = true;
        AnalogStick::instance->onMoving.AddListener([self] {
            if (self) self->OnAnalogStickMoving();
        });
        AnalogStick::instance->onEndMoving.AddListener([self] {
            if (self) self->OnAnalogStickEndMoving();
        });
    }
}

void Player::OnAnalogStickMoving() {
    moving = true;
}

void Player::OnAnalogStickEndMoving() {
    moving = false;
}

void Player::OnPhysicsStep() {
    WalkingStep();
}

void Player::WalkingStep() {
    // During a vent the stick must not set the velocity, or it would pull against the tween that
    // carries the character to the vent.
    if (gameController && (venting || gameController->discussing || gameController->gameCompleted)) return;
    if (GameState::customizeOpenning) return;
    if (!moving) {
        // This does not brake. The last velocity stays until OnFinished sees the flag at the end
        // of the step and zeroes it, so the walk never stops in mid-stride.
        needIdle = true;
        return;
    }
    if (IsIdle()) SetTrigger("walk");
    // Takes back a stop requested while the stick was briefly released, so the walk carries on.
    needIdle = false;
    Vec3 d = AnalogStick::instance ? AnalogStick::instance->direction : Vec3{};
    // The direction has length one or zero. At speed 2, {0.6, 0.8} gives a velocity of {1.2, 1.6}.
    if (rb) rb->SetVelocity(Vec2{d.x, d.y} * speed);
    Face(d.x);
}

void Player::OnFinished() {
    if (!needIdle || !IsWalking()) return;
    SetTrigger("idle");
    if (rb) rb->SetVelocity({0, 0});
    needIdle = false;
}

void Player::OnFinished2() {
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(walkClip);
}

void Player::OnFinishedJumpingIn() {
    insideVent = true;
}

void Player::OnFinishedJumpingOut() {
    venting = false;
}

void Player::VentIn(Handle<Vent> target) {
    venting = true;
    vent = target;
    // A stop still pending would turn the character idle at the next end of step while the tween
    // is still moving it.
    needIdle = false;
    if (rb) rb->SetVelocity({0, 0});
    if (!vent) return;
    Vec3 at = vent->Object()->Position();
    if (Vec3::Distance(Object()->Position(), at) < VENT_JUMP_DISTANCE) {
        DoJumpIn();
        return;
    }
    if (IsIdle()) SetTrigger("walk");
    Face(at.x - Object()->Position().x);
    Handle<Player> self = this;
    // Speed-based, so the time depends on the distance: a vent 4.2 units away is about two seconds
    // off at 2.1 units per second. The walk ends early, once less than 0.15 units remain.
    DoMove(Object(), at, VENT_WALK_SPEED).SetSpeedBased().SetEase(Ease::Linear).OnUpdate([self, at] {
        if (!self) return;
        if (Vec3::Distance(self->Object()->Position(), at) >= VENT_JUMP_DISTANCE) return;
        // Killed before the jump, so that the tween neither moves the character off the vent again
        // nor starts a second jump.
        Tweens::Get().KillObject(self->Object()->Id());
        self->DoJumpIn();
    });
}

void Player::DoJumpIn() {
    if (!vent) return;
    Object()->SetPosition(vent->Object()->Position());
    // A walk asked for on the way in must not replay when the character climbs out again.
    if (anim) anim->ResetTrigger("walk");
    SetTrigger("jump_in");
    if (usernameText) usernameText->Object()->SetActive(false);
    vent->OpenIn();
}

// Only insideVent is cleared at once. Walking stays blocked by venting until the jump-out
// animation has ended. The character is not moved to the target here.
void Player::VentOut(Handle<Vent> target) {
    insideVent = false;
    vent = target;
    SetTrigger("jump_out");
    if (vent) vent->OpenOut();
}

void Player::PlayKillSound() {
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(killClip);
}

DECLARE_COMPONENT(Player) {
    t.Base<CPlayer>();
    t.Field("rb", &Player::rb);
    t.Field("speed", &Player::speed);
    t.Field("finishJumpingVent", &Player::finishJumpingVent);
    t.Field("walkClip", &Player::walkClip);
    t.Field("killClip", &Player::killClip);
    t.Field("lightOverlay", &Player::lightOverlay);
    t.Field("venting", &Player::venting);
    t.Field("insideVent", &Player::insideVent);
    t.Field("vent", &Player::vent);
    t.Field("moving", &Player::moving);
    t.Static("instance", &Player::instance);
    t.Method("OnAnalogStickMoving", &Player::OnAnalogStickMoving);
    t.Method("OnAnalogStickEndMoving", &Player::OnAnalogStickEndMoving);
    t.Method("OnFinished", &Player::OnFinished);
    t.Method("OnFinished2", &Player::OnFinished2);
    t.Method("OnFinishedJumpingIn", &Player::OnFinishedJumpingIn);
    t.Method("OnFinishedJumpingOut", &Player::OnFinishedJumpingOut);
    t.Method("VentIn", &Player::VentIn);
    t.Method("DoJumpIn", &Player::DoJumpIn);
    t.Method("VentOut", &Player::VentOut);
    t.Method("PlayKillSound", &Player::PlayKillSound);
}
