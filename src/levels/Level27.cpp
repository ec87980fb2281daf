#include "levels/Level27.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/GameController.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

namespace {

bool Shown(const Handle<GameObject>& object) {
    return object && object->ActiveSelf();
}

}  // namespace

void Level27::OnStart() {
    if (!sun || !cloud || !car || !ice || !iceMelting)
        Log::Error("Level27: ", Object()->Path(), " needs sun, cloud, car, ice and iceMelting");
    questionDrag.Attach("Level27");
    positions.clear();
    for (const Handle<GameObject>& object : allObjects)
        positions.push_back(object ? object->Position() : Vec3{});
}

// The question label belongs to the screen, which may outlive this level: the drag goes with it.
void Level27::OnDestroyed() {
    questionDrag.Detach();
}

void Level27::CheckTheSun() {
    if (!sun || !cloud) return;
    Vec3 s = sun->Position(), c = cloud->Position();
    if (Vec2{s.x - c.x, s.y - c.y}.Length() > SUN_CLEAR_DISTANCE) {
        sunAppeared = true;
        // An earlier sequence is not stopped: only the newest one is kept to be stopped on a retry.
        iceRoutine = StartRoutine(MeltIce());
    } else {
        sunAppeared = false;
    }
}

Routine Level27::MeltIce() {
    co_await Wait(MELT_STEP_SECONDS);
    if (!sunAppeared || (!Shown(ice) && !Shown(iceMelting))) co_return;
    if (!Shown(iceMelting)) {
        SetActiveIfSet(ice, false);
        SetActiveIfSet(iceMelting, true);
    } else {
        SetActiveIfSet(iceMelting, false);
    }
    co_await Wait(MELT_STEP_SECONDS);
    if (sunAppeared) SetActiveIfSet(iceMelting, false);
}

void Level27::StartTheCar() {
    if (carStarted || !car) return;
    carStarted = true;
    Handle<Level27> self = this;
    carTween =
        DoMoveX(car.Get(), car->Position().x + CAR_DX, CAR_SECONDS).SetEase(Ease::Linear).OnComplete([self] {
            if (!self) return;
            if (RightAnswer* right = self->GetComponent<RightAnswer>())
                right->Show();
            else
                Log::Error("Level27: no RightAnswer on ", self->Object()->Path());
        });
    StartRoutine(CheckTheIceLater());
}

// A routine rather than a delayed task: routines wake in the order they were started, after the
// frame's delayed tasks, so a car started exactly 4 s after the sun came out finds the last of the
// ice gone (the ice sequence, started first, wakes first in that frame).
Routine Level27::CheckTheIceLater() {
    co_await Wait(ICE_CHECK_SECONDS);
    CheckTheIce();
}

bool Level27::IceShown() const {
    return Shown(ice) || Shown(iceMelting);
}

void Level27::CheckTheIce() {
    if (!IceShown()) return;
    carTween.Kill();
    if (WrongAnswer* wrong = GetComponent<WrongAnswer>())
        wrong->Show();
    else
        Log::Error("Level27: no WrongAnswer on ", Object()->Path());
    StopRoutine(iceRoutine);
    Invoke([this] { ResetScene(); }, RESET_SECONDS);
}

void Level27::ResetScene() {
    sunAppeared = false;
    carStarted = false;
    SetActiveIfSet(ice, true);
    SetActiveIfSet(iceMelting, false);
    for (size_t i = 0; i < allObjects.size() && i < positions.size(); ++i) {
        if (!allObjects[i]) continue;
        Tweens::Get().KillObject(allObjects[i]->Id());  // a glide back still running would undo the reset
        allObjects[i]->SetPosition(positions[i]);
    }
    if (GameController::instance) GameController::instance->ResetLevel();
}

DECLARE_COMPONENT(Level27) {
    t.Base<Component>();
    t.Field("allObjects", &Level27::allObjects);
    t.Field("sun", &Level27::sun);
    t.Field("cloud", &Level27::cloud);
    t.Field("car", &Level27::car);
    t.Field("ice", &Level27::ice);
    t.Field("iceMelting", &Level27::iceMelting);
    t.Field("sunAppeared", &Level27::sunAppeared);
    t.Field("carStarted", &Level27::carStarted);
    t.Field("positions", &Level27::positions);
    t.Method("CheckTheSun", &Level27::CheckTheSun);
    t.Method("StartTheCar", &Level27::StartTheCar);
}
