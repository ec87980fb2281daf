// The rabbit of level 88: a side-view runner that the player steers with the arrow keys and the
// jump key on a desktop, or with three on-screen buttons on a touch screen. Every physics step it
// is pushed the way it is steered, jumps only from ground just under its feet, faces its way and
// is held to a top speed sideways. Its animation states are "Idle", "Rabit_Run" and "Rabit_Jump",
// moved by the triggers "jump", "stop", "run" and "move". GrowUp makes it half as big again, and
// stronger, once. Nothing moves while puzzle input is paused.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;
class BoxCollider;
class Collider;
class Rigidbody;

class Rabit : public Component {
public:
    static constexpr float k_GroundRayLength = 0.01f;
    static constexpr float GROWTH = 1.5f;
    static constexpr float GROW_SECONDS = 0.1f;
    static constexpr float RUN_AFTER = 0.1f;  // seconds of steering before the run animation

    // --- set in the level ---
    float m_MovePower = 5;
    float m_JumpPower = 2;
    float maxVelocity = 2;
    uint32_t layerMask = 0xFFFFFFFFu;  // the layers that count as ground
    Handle<GameObject> groundCheck;    // a point under the feet
    Handle<BoxCollider> leftBox;
    Handle<BoxCollider> rightBox;
    Handle<BoxCollider> jumpBox;

    // --- run-time state ---
    Vec2 move;
    bool jump = false;
    float xScale = 1;
    bool hasGrown = false;
    float moveTime = 0;
    bool leftDown = false;
    bool rightDown = false;

    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void GrowUp();

    // Whether any finger on the screen is inside the collider.
    bool IsPressed(const Collider* collider) const;
    static bool ContainPosition(const Collider* collider, Vec2 screenPosition);

private:
    void TryJump();
    void Steer(float stepSeconds);
    bool InState(const char* state) const;
    void Trigger(const char* name);

    Handle<Rigidbody> m_Rigidbody;
    Handle<Animator> anim;
};
