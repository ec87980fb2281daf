/*
 * Judges ball drops with two records: map pairs hole ids with ball ids, and starts holds home
 * positions aligned with balls. Picking a ball up goes through BallMouseDown, which drops its
 * pair; letting go goes through Check, which may add one. Both Check overloads end in CountMove,
 * where a failed third move locks play until the delayed Restore. OnStart must run before any ball
 * moves, since it takes the present positions as home.
 */
#include "levels/Level70.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/TextLabel.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

namespace {
float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
}  // namespace

void Level70::OnStart() {
    starts.clear();
    // An empty handle still gets an entry, so that starts[i] stays matched to balls[i].
    for (const Handle<GameObject>& ball : balls) starts.push_back(ball ? ball->Position() : Vec3{});
}

Vec3 Level70::StartOf(const GameObject* ball) const {
    for (size_t i = 0; i < balls.size() && i < starts.size(); ++i)
        if (balls[i].Get() == ball) return starts[i];
    // A ball outside the list counts as lying at its start, so Check measures distance 0 for it.
    return ball->Position();
}

void Level70::GlideTo(GameObject* ball, Vec3 to) {
    Tweens::Get().KillObject(ball->Id());
    DoMove(ball, to, GLIDE_SECONDS);
}

void Level70::Check(GameObject* ball) {
    if (!playable || !ball) return;
    GameObject* hole = nullptr;
    for (const Handle<GameObject>& destination : destinations)
        if (destination && Distance(destination->Position(), ball->Position()) < NEAR) {
            hole = destination.Get();
            break;
        }
    // If a free hole is also this near, the glide to the hole below replaces this one.
    if (Distance(StartOf(ball), ball->Position()) < NEAR) GlideTo(ball, StartOf(ball));
    bool holeTaken = hole && std::any_of(map.begin(), map.end(),
                                         [hole](const BallInHole& f) { return f.hole == hole->Id(); });
    if (hole && !holeTaken) {
        map.push_back({hole->Id(), ball->Id()});
        GlideTo(ball, hole->Position());
        if (Filled() == HOLES_TO_FILL) {
            RightAnswer::ShowOn(this);
        }
    }
    // Counted after the hole is filled: on move three, 3 filled > 2 passes, while 2 > 2 fails and
    // the move is wrong.
    CountMove();
}

void Level70::Check() {
    CountMove();
}

void Level70::CountMove() {
    numMove += 1;
    if (text) text->text = std::to_string(numMove);
    if (numMove != MOVES || Filled() > HOLES_TO_FILL - 1) return;
    WrongAnswer::ShowOn(this);
    playable = false;
    Invoke([this] { Restore(); }, RESTORE_SECONDS);
}

void Level70::Restore() {
    playable = true;
    for (size_t i = 0; i < balls.size() && i < starts.size(); ++i) {
        if (!balls[i]) continue;
        // A glide still running would carry the ball away from its start again.
        Tweens::Get().KillObject(balls[i]->Id());
        balls[i]->SetPosition(starts[i]);
    }
    map.clear();
    numMove = 0;
    if (text) text->text = "0";
}

void Level70::BallMouseDown(GameObject* ball) {
    if (!ball) return;
    auto held =
        std::find_if(map.begin(), map.end(), [ball](const BallInHole& f) { return f.ball == ball->Id(); });
    if (held != map.end()) map.erase(held);
}

DECLARE_COMPONENT(Level70) {
    t.Base<Component>();
    t.Field("balls", &Level70::balls);
    t.Field("destinations", &Level70::destinations);
    t.Field("text", &Level70::text);
    t.Field("numMove", &Level70::numMove);
    t.Field("playable", &Level70::playable);
    t.Property("filled", &Level70::Filled);
    // Check is overloaded, so the cast selects which version is registered.
    t.Method("Check", static_cast<void (Level70::*)(GameObject*)>(&Level70::Check));
    t.Method("Check", static_cast<void (Level70::*)()>(&Level70::Check));
    t.Method("BallMouseDown", &Level70::BallMouseDown);
}
