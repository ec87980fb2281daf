/*
 * Steers the joystick along routes that a Seeker finds, one WalkTo call per frame. WalkTo asks for
 * a route when it has none, the goal has moved or the human is stuck; the answer arrives in
 * OnRoute, and later calls follow its waypoints.
 */
#include "autopilot/RouteWalker.h"

#include "characters/AnalogStick.h"
#include "characters/Player.h"
#include "platform/core/GameObject.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/CircleCollider.h"
#include "platform/time/Time.h"

namespace {

float Flat(Vec3 a, Vec3 b) {
    return Vec2::Distance(a.XY(), b.XY());
}

}  // namespace

Vec3 RouteWalker::Feet(const Player& player) {
    Vec3 at = player.Object()->Position();
    if (const auto* feet = player.GetComponent<CircleCollider>())
        at += Vec3{feet->offset.x, feet->offset.y, 0};
    return at;
}

RouteWalker::~RouteWalker() {
    // The pending callback holds `this`, so it must not outlive the walker.
    if (seeker && waiting) seeker->CancelCurrentPathRequest();
}

void RouteWalker::SetSeeker(Seeker* routeSeeker) {
    seeker = routeSeeker;
}

bool RouteWalker::WalkTo(Vec3 goal, float stopDistance) {
    Player* player = Player::instance.Get();
    AnalogStick* stick = AnalogStick::instance.Get();
    if (!player || !stick) return false;
    Vec3 feet = Feet(*player);
    float now = Time::Seconds();
    if (Flat(feet, goal) <= stopDistance) {
        Stop();
        return true;
    }
    bool goalMoved = !route.empty() && Flat(routeGoal, goal) > REPLAN_MOVE;
    // Stuck comes last because it moves its own progress marks when it runs.
    bool ask = (route.empty() && !waiting) || goalMoved || Stuck(feet, now);
    // The old route is followed until the answer replaces it.
    if (ask && now - lastAsk >= REPLAN_SECONDS) Ask(feet, goal, now);

    while (next < route.size() && Flat(feet, route[next]) < ARRIVE) ++next;
    if (next >= route.size()) {
        // The route is walked (or not there yet) but the goal is still off: a new one is asked for.
        if (!route.empty()) route.clear();
        stick->StopSteering();
        walking = false;
        return false;
    }
    if (!walking) {
        walking = true;
        progressFrom = feet;
        progressSince = now;
    }
    Vec3 towards = route[next] - feet;
    stick->Steer({towards.x, towards.y, 0});
    return false;
}

void RouteWalker::Stop() {
    route.clear();
    next = 0;
    walking = false;
    // Otherwise a late answer would bring back the route just forgotten.
    if (seeker && waiting) seeker->CancelCurrentPathRequest();
    waiting = false;
    if (AnalogStick* stick = AnalogStick::instance.Get()) stick->StopSteering();
}

void RouteWalker::Ask(Vec3 from, Vec3 goal, float now) {
    Seeker* s = seeker.Get();
    if (!s || !s->IsActiveAndEnabled()) return;
    lastAsk = now;
    // Set before StartPath, so an answer given during the call is not overwritten.
    waiting = true;
    ++asked;
    s->StartPath(from, goal, [this](const Path& path) { OnRoute(path); });
}

void RouteWalker::OnRoute(const Path& path) {
    waiting = false;
    route = path.vectorPath;
    routeGoal = path.requestedTo;
    next = route.size() > 1 ? 1 : 0;  // the first point is where the feet stood when it was asked
    // Makes the next WalkTo restart the headway marks for the new route.
    walking = false;
    if (route.empty()) ++empty;
}

bool RouteWalker::Stuck(Vec3 feet, float now) {
    if (!walking) return false;
    if (Flat(feet, progressFrom) >= STUCK_DISTANCE) {
        progressFrom = feet;
        progressSince = now;
        return false;
    }
    if (now - progressSince < STUCK_SECONDS) return false;
    // Restarted so a human still stuck reports again only after another STUCK_SECONDS. Moving 0.05
    // units in 0.6 seconds counts as stuck, 0.08 does not.
    progressSince = now;
    return true;
}
