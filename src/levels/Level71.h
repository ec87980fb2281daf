// Level 71: push the girl onto the cake with left and right forces (the arrow keys, or the two
// buttons through her MyRigidbody). Pushed off the stage she falls; below y -7 the push is wrong and
// half a second later she is back at her start, standing still. Her feet within 0.5 of the cake
// solve the level, after which the keys do nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Level71 : public Component {
public:
    static constexpr float FALLEN_Y = -7;
    static constexpr float RESTORE_SECONDS = 0.5f;
    static constexpr float ON_CAKE = 0.5f;
    static constexpr float KEY_FORCE = 10;

    // --- set in the level ---
    Handle<GameObject> girl;      // a physics body with MyRigidbody
    Handle<GameObject> girlFoot;  // a point at her feet
    Handle<GameObject> cake;

    // --- run-time state ---
    bool failed = false;
    bool completed = false;

    void OnStart() override;
    void OnUpdate() override;

private:
    void Restore();
    Vec3 start;
};
