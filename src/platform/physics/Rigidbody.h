// A 2D physics body for its object. The body carries every collider of its object and of its
// children that have no body of their own; after each physics step its pose is written back to the
// object's transform, and a transform moved by code (or a tween) between steps moves the body.
// A disabled body leaves its colliders out of the physics world altogether.
//
// Velocity, forces and moves act on the body in the physics world of the scene; before the body
// exists (no physics world installed) the velocity is kept here and handed to the body it gets.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Rigidbody : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };

    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;  // world mass of the body; 0 or less: the colliders' area times `density`
    float density = 1;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool fixedRotation = false;

    Vec2 Position() const;
    Vec2 Velocity() const;  // world units per second
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // Force (mass x units / s^2) at the centre of mass, acting over the next physics step.
    void AddForce(Vec2 force);
    // An instant change of momentum at the centre of mass.
    void AddImpulse(Vec2 impulse);
    // Moves the body to `position` during the next physics step, through the world (so it pushes
    // what it meets, and a dynamic body is stopped by walls). Its velocity is the same afterwards.
    void MovePosition(Vec2 position);

private:
    friend class PhysicsWorld;
    Vec2 velocityWithoutBody;
    std::optional<Vec2> pendingMove;
};
