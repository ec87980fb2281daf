// Level 27: the car is held by ice until the sun melts it. Before its first frame the level makes the
// question text draggable (a UIDragManager on the object tagged "QuestionText", taken off again when
// the level goes) and records where its `allObjects` stand.
//
//   CheckTheSun (the cloud or the sun was moved): the sun counts as out while it is more than 0.85
//     from the cloud (x and y only); each time it is found out a new ice sequence starts: 2.5 s later,
//     with the sun still out, the ice starts melting, and 2.5 s after that, with the sun still out,
//     the melting ice is gone.
//   StartTheCar: the car drives 4.7 to the right in 3 s and arrives at the right answer; but if, 1 s
//     after it set off, there is still ice, it stops, the answer is wrong, and 1 s later the whole
//     scene is put back as it was (the ice, the recorded positions, the question text).
#pragma once

#include <vector>

#include "levels/QuestionDrag.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/time/Tween.h"

class Level27 : public Component {
public:
    static constexpr float SUN_CLEAR_DISTANCE = 0.85f;
    static constexpr float MELT_STEP_SECONDS = 2.5f;
    static constexpr float CAR_DX = 4.7f, CAR_SECONDS = 3;
    static constexpr float ICE_CHECK_SECONDS = 1, RESET_SECONDS = 1;

    // --- set in the level ---
    std::vector<Handle<GameObject>> allObjects;  // put back where they began on a retry
    Handle<GameObject> sun;
    Handle<GameObject> cloud;
    Handle<GameObject> car;
    Handle<GameObject> ice;
    Handle<GameObject> iceMelting;

    // --- run-time state ---
    bool sunAppeared = false;
    bool carStarted = false;
    std::vector<Vec3> positions;

    void OnStart() override;
    void OnDestroyed() override;
    void CheckTheSun();
    void StartTheCar();

private:
    Routine MeltIce();
    Routine CheckTheIceLater();
    void CheckTheIce();
    void ResetScene();
    bool IceShown() const;

    RoutineHandle iceRoutine;
    Tween carTween;
    QuestionDrag questionDrag;  // the question made draggable while the level lasts
};
