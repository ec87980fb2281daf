// A crew member played by the computer: wanders between random points of its wander rectangle
// along computed paths, looks for bodies every second and reports the first it sees, walks to
// the meeting table when sent there, and plays its death when killed.
#pragma once

#include <string>

#include "characters/CPlayer.h"

class Seeker;
struct Path;

class Player_AI : public CPlayer {
public:
    static constexpr float BASE_SPEED = 2.1f;         // units per second at speedCoef 1
    static constexpr float FACING_THRESHOLD = 0.01f;  // smaller x steps keep the facing
    static constexpr float FIND_BODY_PERIOD = 1.0f;
    static constexpr float PAUSE_MIN = 0.1f, PAUSE_MAX = 3.0f;    // between walks
    static constexpr float REPORT_MIN = 0.6f, REPORT_MAX = 1.5f;  // after seeing a body
    static constexpr float EMERGENCY_DELAY = 0.7f;                // at the table
    static constexpr float BLOOD_SECONDS = 2.0f;

    Handle<Seeker> seeker;
    std::string bloodFxTemplate = "BloodFx";
    Handle<GameObject> limitTop;
    Handle<GameObject> limitBottom;
    Handle<GameObject> limitRight;
    Handle<GameObject> limitLeft;
    bool goingToEmergency = false;
    float voteValue = 0;
    bool reachedDestination = false;
    // What this character has told the controller: the body it last reported, and whether it
    // called a meeting from the table.
    Handle<Player_AI> reportedBody;
    bool calledEmergency = false;

    void OnStart() override;

    void FreeMove();
    void GotoEmergency();
    void OnPathComplete(const Path& path);
    void OnFinished();
    void OnDead();
    void FindBody();

    // Paths received that had no waypoints (the character waits and wanders again).
    int EmptyPaths() const { return emptyPaths; }

private:
    // The controller this character answers to: its own, or the scene's.
    AGameController* Controller() const;
    void RequestPath(Vec3 to);
    // Schedules what follows an arrival: the meeting call at the table, or the next wander.
    void WanderLater();
    int emptyPaths = 0;
    bool nextActionPending = false;  // one follow-up at a time, however many steps end meanwhile
};
