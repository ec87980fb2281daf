/*
 * Both public calls lead to Push, which differs for them only in the sign of the force. It adds
 * the force and then cuts the body's velocity back to the limits.
 */
#include "puzzle/components/MyRigidbody.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "puzzle/PuzzleHost.h"

void MyRigidbody::AddForceLeft(float force) {
    Push(-force);
}

void MyRigidbody::AddForceRight(float force) {
    Push(force);
}

void MyRigidbody::Push(float forceX) {
    if (!PuzzleHost::Interactable()) return;
    auto* body = GetComponent<Rigidbody>();
    if (!body) {
        Log::Error(Object()->Path(), ": MyRigidbody needs a Rigidbody");
        return;
    }
    body->AddForce(Vec2(forceX, 0));
    Vec2 v = body->Velocity();
    // Both axes are limited although the push is horizontal: with limits of 2, a velocity of (3.5,
    // -4) becomes (2, -2). The limits must not be negative, since std::clamp needs its lower bound
    // no higher than its upper.
    body->SetVelocity(
        Vec2(std::clamp(v.x, -maxVelocityX, maxVelocityX), std::clamp(v.y, -maxVelocityY, maxVelocityY)));
}

DECLARE_COMPONENT(MyRigidbody) {
    t.Base<Component>();
    t.Field("maxVelocityX", &MyRigidbody::maxVelocityX);
    t.Field("maxVelocityY", &MyRigidbody::maxVelocityY);
    t.Method("AddForceLeft", &MyRigidbody::AddForceLeft);
    t.Method("AddForceRight", &MyRigidbody::AddForceRight);
}
