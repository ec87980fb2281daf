// Walks the human along path-finding routes by steering the joystick, as a person's thumb would:
// it asks the map's grid for a route through a Seeker (as the crew do), steers towards the next
// waypoint, and takes the one after when the human's feet come within ARRIVE of it. It asks again
// when the goal has moved away from the route's end (a crew member walking on) and when the human
// makes no headway (pushed by someone, caught on a corner).
//
// The human stands on its feet: the centre of its own circle collider, the point the map's grid
// keeps clear of walls. Goals are points the feet should reach.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class AnalogStick;
class Player;
class Seeker;
struct Path;

class RouteWalker {
public:
    static constexpr float ARRIVE = 0.12f;          // a waypoint this close is passed
    static constexpr float REPLAN_MOVE = 0.5f;      // the goal left the route's end by this much
    static constexpr float REPLAN_SECONDS = 0.4f;   // asks at most this often
    static constexpr float STUCK_SECONDS = 0.6f;    // this long with less headway than
    static constexpr float STUCK_DISTANCE = 0.08f;  // this asks for a new route

    RouteWalker() = default;
    RouteWalker(const RouteWalker&) = delete;
    RouteWalker& operator=(const RouteWalker&) = delete;
    ~RouteWalker();  // withdraws a route still being asked for: its answer would find no walker

    void SetSeeker(Seeker* routeSeeker);

    // One frame of walking towards `goal`; true once the feet are within `stopDistance` of it
    // (then the stick is let go).
    bool WalkTo(Vec3 goal, float stopDistance);
    // Lets go of the stick and forgets the route.
    void Stop();

    const std::vector<Vec3>& Route() const { return route; }
    int RoutesAsked() const { return asked; }
    int EmptyRoutes() const { return empty; }

    // The point the human stands on.
    static Vec3 Feet(const Player& player);

private:
    void Ask(Vec3 from, Vec3 goal, float now);
    void OnRoute(const Path& path);
    bool Stuck(Vec3 feet, float now);

    Handle<Seeker> seeker;
    std::vector<Vec3> route;
    size_t next = 0;
    Vec3 routeGoal;
    bool waiting = false;
    float lastAsk = -1000;
    Vec3 progressFrom;
    float progressSince = 0;
    bool walking = false;
    int asked = 0;
    int empty = 0;
};
