/*
 * Forwards velocity, force and impulse calls to the Box2D body that PhysicsWorld finds for this
 * component. The body is looked up on each call, so no pointer is held here that could outlive it.
 * MovePosition instead leaves a target for the world's step to pick up.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/Box2dMath.h"
#include "platform/physics/PhysicsWorld.h"

Vec2 Rigidbody::Position() const {
    return Object()->Position().XY();
}

Vec2 Rigidbody::Velocity() const {
    const b2Body* body = PhysicsWorld::Get().BodyOf(*this);
    if (!body) return velocityWithoutBody;
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody::SetVelocity(Vec2 velocity) {
    // Stored even when a body takes the velocity, as Velocity() falls back on this value whenever
    // BodyOf returns null.
    velocityWithoutBody = velocity;
    if (b2Body* body = PhysicsWorld::Get().BodyOf(*this)) body->SetLinearVelocity(ToBox2d(velocity));
}

float Rigidbody::AngularVelocity() const {
    const b2Body* body = PhysicsWorld::Get().BodyOf(*this);
    // Box2D works in radians per second, so a body turning at about 3.14 reads as 180 here.
    return body ? body->GetAngularVelocity() / DEG2RAD : 0;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* body = PhysicsWorld::Get().BodyOf(*this))
        body->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

void Rigidbody::AddForce(Vec2 force) {
    // The `true` wakes a sleeping body; Box2D would otherwise drop the force.
    if (b2Body* body = PhysicsWorld::Get().BodyOf(*this)) body->ApplyForceToCenter(ToBox2d(force), true);
}

void Rigidbody::AddImpulse(Vec2 impulse) {
    if (b2Body* body = PhysicsWorld::Get().BodyOf(*this))
        body->ApplyLinearImpulseToCenter(ToBox2d(impulse), true);
}

void Rigidbody::MovePosition(Vec2 position) {
    // Nothing moves yet, and a second call before the step replaces the first target. Being
    // optional, it can tell a move to (0, 0) from no move.
    pendingMove = position;
}

DECLARE_COMPONENT(Rigidbody) {
    t.Base<Component>();
    t.Field("bodyType", &Rigidbody::bodyType);
    t.Field("mass", &Rigidbody::mass);
    t.Field("density", &Rigidbody::density);
    t.Field("gravityScale", &Rigidbody::gravityScale);
    t.Field("linearDamping", &Rigidbody::linearDamping);
    t.Field("angularDamping", &Rigidbody::angularDamping);
    t.Field("fixedRotation", &Rigidbody::fixedRotation);
    t.Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity);
    t.Property("angularVelocity", &Rigidbody::AngularVelocity, &Rigidbody::SetAngularVelocity);
    t.Property("position", &Rigidbody::Position);
    t.Method("SetVelocity", &Rigidbody::SetVelocity);
    t.Method("AddForce", &Rigidbody::AddForce);
    t.Method("AddImpulse", &Rigidbody::AddImpulse);
    t.Method("MovePosition", &Rigidbody::MovePosition);
}
