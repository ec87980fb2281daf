// Level 88: steer the rabbit to the carrot. Falling off the stage (below y -4) is wrong and costs a
// life; a second later the rabbit is back at its start, standing still and facing right, as big as
// it has grown. When the last life goes the out-of-lives panel shows and the lives fill up again.
// The on-screen buttons show only on a touch screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Lifes;

class Level88 : public Component {
public:
    static constexpr float FALLEN_Y = -4;
    static constexpr float RESTORE_SECONDS = 1;
    static constexpr float AT_CARROT = 0.7f;

    // --- set in the level ---
    Handle<GameObject> rabit;
    Handle<GameObject> carrot;
    Handle<GameObject> left;
    Handle<GameObject> right;
    Handle<GameObject> jump;
    Handle<Lifes> lifes;

    // --- run-time state ---
    bool failed = false;

    void OnStart() override;
    void OnUpdate() override;
    void OnDead();

private:
    void Restore();
    Vec3 start;
};
