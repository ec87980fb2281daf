/*
 * Drives a computer character through a loop of choosing a target, walking there and pausing.
 * FreeMove or GotoEmergency picks the target, RequestPath asks the seeker, and OnPathComplete
 * follows the answer with a tween. After the arrival WanderLater starts the next round, or calls
 * the meeting when goingToEmergency is set. Alongside this, FindBody runs on a timer and breaks
 * off the walk to report a body. Delayed steps test again whether the character is still alive,
 * since that can change while they wait.
 */
#include "characters/Player_AI.h"

#include <cmath>

#include "app/Const.h"
#include "characters/FinishWalkingStep.h"
#include "match/AGameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/nav/Seeker.h"
#include "platform/render/TextLabel.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"

void Player_AI::OnStart() {
    Handle<Player_AI> self = this;
    if (finishWalkingStep)
        finishWalkingStep->onFinished = [self] {
            if (self) self->OnFinished();
        };
    FindBody();
    InvokeRepeating([this] { FindBody(); }, FIND_BODY_PERIOD, FIND_BODY_PERIOD);
}

AGameController* Player_AI::Controller() const {
    return gameController ? gameController.Get() : AGameController::instance.Get();
}

void Player_AI::RequestPath(Vec3 to) {
    if (!seeker) {
        Log::Error(Object()->Path(), ": a computer character without a path finder");
        return;
    }
    Handle<Player_AI> self = this;
    // The path arrives through a callback, so the handle is tested in case the character is gone
    // by then.
    seeker->StartPath(Object()->Position(), to, [self](const Path& path) {
        if (self) self->OnPathComplete(path);
    });
}

void Player_AI::FreeMove() {
    if (isDead || (Controller() && Controller()->discussing)) return;
    if (!limitLeft || !limitRight || !limitBottom || !limitTop) {
        Log::Error(Object()->Path(), ": wander bounds are not set");
        return;
    }
    // Any point in the rectangle of the four markers, reachable or not; an empty path is dealt
    // with in OnPathComplete.
    Vec3 target{Random::Range(limitLeft->Position().x, limitRight->Position().x),
                Random::Range(limitBottom->Position().y, limitTop->Position().y), 0};
    RequestPath(target);
}

void Player_AI::GotoEmergency() {
    AGameController* controller = Controller();
    if (isDead || !controller || controller->discussing) return;
    // Ends the current walk first, so the character does not go on towards its old target.
    Tweens::Get().KillObject(Object()->Id());
    const std::vector<Vec3>& seats = controller->startingPoints;
    if (seats.empty()) return;
    Vec3 here = Object()->Position();
    Vec3 best = seats.front();
    float bestDistance = Vec3::Distance(here, best);
    // Picks the nearest seat by straight line, not by walking distance. The strict comparison lets
    // the earlier seat win a tie: distances 3, 2, 2 give the second.
    for (const Vec3& seat : seats) {
        float d = Vec3::Distance(here, seat);
        if (d < bestDistance) {
            best = seat;
            bestDistance = d;
        }
    }
    RequestPath(best);
}

void Player_AI::OnPathComplete(const Path& path) {
    // Both flags belong to the previous walk. Left set, needIdle would stop the new walk after one
    // step, and reachedDestination would schedule the next one midway.
    needIdle = false;
    reachedDestination = false;
    if (path.vectorPath.empty()) {
        // Nowhere to go from here: treat it as an arrival, so the character pauses and tries again
        // (or calls its meeting) instead of standing still for the rest of the match.
        ++emptyPaths;
        Tweens::Get().KillObject(Object()->Id());
        reachedDestination = true;
        // A walking character goes on at its next end of step; a standing one has no step to wait for.
        if (IsWalking())
            NeedIdle();
        else
            WanderLater();
        return;
    }
    if (IsIdle()) SetTrigger("walk");
    Tweens::Get().KillObject(Object()->Id());
    // Copied, because the tween's callback needs the points after this call has returned.
    std::vector<Vec3> points = path.vectorPath;
    Handle<Player_AI> self = this;
    DoPath(Object(), points, speedCoef * BASE_SPEED, [self, points](int i) {
        // Faces the point after the one reached. With four points, index 3 has no successor and
        // returns. A nearly vertical stretch stays under the threshold and keeps the facing, so
        // the body does not flip back and forth.
        if (!self || i + 1 >= static_cast<int>(points.size())) return;
        float dx = points[i + 1].x - points[i].x;
        if (std::fabs(dx) > FACING_THRESHOLD) self->Face(dx);
    }).OnComplete([self] {
        if (!self) return;
        self->reachedDestination = true;
        // A path with nowhere to go ends before the walk animation has even begun: no step will
        // end, so the character stays idle and goes on at once instead of walking on the spot.
        if (self->anim && self->IsIdle() && self->anim->IsTriggerSet("walk")) {
            self->anim->ResetTrigger("walk");
            self->WanderLater();
            return;
        }
        // The arrival only requests idle; the loop goes on from OnFinished once the current step
        // has ended.
        self->NeedIdle();
    });
}

// Runs at the end of a walk step, also midway along a path, where reachedDestination is still
// false and nothing is scheduled.
void Player_AI::OnFinished() {
    if (needIdle) {
        SetTrigger("idle");
        needIdle = false;
    }
    if (!reachedDestination) return;
    WanderLater();
}

void Player_AI::WanderLater() {
    // More than one step can end after an arrival before the animation leaves the walk. Without
    // this flag each of them would queue another action.
    if (nextActionPending) return;
    nextActionPending = true;
    // Read when the pause begins, so a change during an ordinary pause does not turn it into a
    // meeting call.
    if (goingToEmergency) {
        Invoke(
            [this] {
                nextActionPending = false;
                if (isDead || !Controller()) return;
                // Set before the call, so it already holds while the controller handles the
                // meeting.
                calledEmergency = true;
                Controller()->CallEmergency(this);
            },
            EMERGENCY_DELAY);
        return;
    }
    Invoke(
        [this] {
            // Cleared before moving, as an empty path leads back to WanderLater, which would
            // otherwise refuse to schedule a new attempt.
            nextActionPending = false;
            FreeMove();
        },
        Random::Range(PAUSE_MIN, PAUSE_MAX));
}

void Player_AI::OnDead() {
    SetTrigger("dead");
    // Stops the walk, so the body stays where it fell.
    Tweens::Get().KillObject(Object()->Id());
    Engine* engine = Engine::Current();
    if (GameObject* blood = engine->Instantiate(bloodFxTemplate, Object()->Position() + Vec3{-0.2f, 0.5f, 0}))
        engine->Destroy(blood, BLOOD_SECONDS);
    if (usernameText) usernameText->Object()->SetActive(false);
    isDead = true;
    deadTime = Time::Seconds();
}

// Takes the first body in list order that is active and nearer than the vision range, not the
// nearest one. A body exactly at that range is not seen.
void Player_AI::FindBody() {
    AGameController* controller = Controller();
    if (isDead || !controller || controller->discussing) return;
    for (const Handle<Player_AI>& body : controller->deadAIs) {
        if (!body || !body->Object()->ActiveInHierarchy()) continue;
        if (Vec3::Distance(body->Object()->Position(), Object()->Position()) >= Const::VISION) continue;
        Tweens::Get().KillObject(Object()->Id());
        // Killing the tween stops the movement but not the walk animation, so idle has to be
        // requested as well.
        NeedIdle();
        controller->ObserveNearBody(this, body.Get());
        // A handle of its own, since the loop's reference into the list may not last through the
        // delay.
        Handle<Player_AI> seen = body;
        Invoke(
            [this, seen] {
                // If the character has died or the body is gone by now, nothing is reported.
                if (isDead || !Controller() || !seen) return;
                reportedBody = seen;
                Controller()->ReportBody(this, seen.Get());
            },
            Random::Range(REPORT_MIN, REPORT_MAX));
        return;
    }
}

DECLARE_COMPONENT(Player_AI) {
    t.Base<CPlayer>();
    t.Field("seeker", &Player_AI::seeker);
    t.Field("bloodFxTemplate", &Player_AI::bloodFxTemplate);
    t.Field("limitTop", &Player_AI::limitTop);
    t.Field("limitBottom", &Player_AI::limitBottom);
    t.Field("limitRight", &Player_AI::limitRight);
    t.Field("limitLeft", &Player_AI::limitLeft);
    t.Field("goingToEmergency", &Player_AI::goingToEmergency);
    t.Field("voteValue", &Player_AI::voteValue);
    t.Field("reachedDestination", &Player_AI::reachedDestination);
    t.Field("reportedBody", &Player_AI::reportedBody);
    t.Field("calledEmergency", &Player_AI::calledEmergency);
    // Registered with a getter alone, so the count can be read by name but not set.
    t.Property("emptyPaths", &Player_AI::EmptyPaths);
    t.Method("FreeMove", &Player_AI::FreeMove);
    t.Method("GotoEmergency", &Player_AI::GotoEmergency);
    t.Method("OnFinished", &Player_AI::OnFinished);
    t.Method("OnDead", &Player_AI::OnDead);
    t.Method("FindBody", &Player_AI::FindBody);
}
