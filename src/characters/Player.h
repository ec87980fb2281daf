// The human's character: walks where the joystick points, faces its way, turns idle at the end of
// a walk step, plays its footstep and kill sounds, and performs the walk into a vent and the jumps
// into and out of it. The match decides when it may do what; this only moves and keeps the flags.
#pragma once

#include <string>

#include "characters/CPlayer.h"

class FinishJumpingVent;
class Rigidbody;
class Vent;

class Player : public CPlayer {
public:
    static constexpr float VENT_WALK_SPEED = 2.1f;      // units per second towards a vent
    static constexpr float VENT_JUMP_DISTANCE = 0.15f;  // close enough to jump in

    Handle<Rigidbody> rb;
    float speed = 2;
    Handle<FinishJumpingVent> finishJumpingVent;
    std::string walkClip = "step";
    std::string killClip = "kill";
    Handle<GameObject> lightOverlay;
    bool venting = false;
    bool insideVent = false;
    Handle<Vent> vent;
    bool moving = false;

    static inline Handle<Player> instance;

    void OnCreated() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    void OnAnalogStickMoving();
    void OnAnalogStickEndMoving();
    void OnFinished();
    void OnFinished2();
    void OnFinishedJumpingIn();
    void OnFinishedJumpingOut();

    void VentIn(Handle<Vent> target);
    void DoJumpIn();
    void VentOut(Handle<Vent> target);
    void PlayKillSound();

    // One walking step; the physics hook calls it.
    void WalkingStep();

private:
    bool listening = false;  // the joystick's listeners are added once
};
