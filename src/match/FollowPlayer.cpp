/*
 * Setting a target snaps the camera onto it in x and y at the camera's own z; each physics step
 * then closes part of the gap that has opened since.
 */
#include "match/FollowPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

void FollowPlayer::OnStart() {
    SetTarget(target);
}

void FollowPlayer::SetTarget(Handle<GameObject> newTarget) {
    target = newTarget;
    if (!target) return;
    Vec3 at = target->Position();
    Vec3 camera = Object()->Position();
    Object()->SetPosition({at.x, at.y, camera.z});
    // Taken after the snap, so x and y are 0 and only the depth difference remains.
    offset = Object()->Position() - at;
}

void FollowPlayer::OnPhysicsStep() {
    if (!target) return;
    Vec3 goal = target->Position() + offset;
    Object()->SetPosition(Vec3::Lerp(Object()->Position(), goal, smoothSpeed));
}

DECLARE_COMPONENT(FollowPlayer) {
    t.Base<Component>();
    t.Field("target", &FollowPlayer::target);
    t.Field("smoothSpeed", &FollowPlayer::smoothSpeed);
    t.Property("offset", &FollowPlayer::Offset);
    t.Method("SetTarget", &FollowPlayer::SetTarget);
}
