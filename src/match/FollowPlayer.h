// Keeps the main camera on a target: it covers `smoothSpeed` of the remaining way every physics
// step, keeping the offset it had when the target was set.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FollowPlayer : public Component {
public:
    Handle<GameObject> target;
    float smoothSpeed = 0.125f;

    void OnStart() override;
    void OnPhysicsStep() override;

    void SetTarget(Handle<GameObject> newTarget);
    Vec3 Offset() const { return offset; }

private:
    Vec3 offset;
};
