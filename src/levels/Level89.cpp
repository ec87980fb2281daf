/*
 * Weighs things in two pans and leans the beam towards a result. The lists slot1 and slot2 say
 * what lies where: OnObjectMouseDown takes a thing out, OnObjectMouseUp puts it in a pan or sends
 * it home, and UpdateBalance then compares the sums. OnUpdate pins listed things to their pans, so
 * a thing must leave its list before it can be dragged.
 */
#include "levels/Level89.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "puzzle/GameController.h"
#include "puzzle/RightAnswer.h"

namespace {
float Distance2D(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.y - b.y}.Length();
}
void Remove(std::vector<Handle<GameObject>>& slot, const GameObject* obj) {
    std::erase_if(slot, [obj](const Handle<GameObject>& h) { return h.Get() == obj; });
}
}  // namespace

void Level89::OnStart() {
    if (objs.size() < 3 || !slot1Tr || !slot2Tr || !balance) {
        Log::Error("Level89: ", Object()->Path(), " needs a beam, two pans and at least three things");
        return;
    }
    // These two must differ in weight, or the UpdateBalance call below finds equal sums and solves
    // the level at the start.
    slot1.push_back(objs[0]);
    slot2.push_back(objs[2]);
    UpdateBalance();
}

// The pans turn with the beam; what lies in them goes along.
void Level89::OnUpdate() {
    if (slot1Tr)
        for (const Handle<GameObject>& obj : slot1)
            if (obj) obj->SetPosition(slot1Tr->Position());
    if (slot2Tr)
        for (const Handle<GameObject>& obj : slot2)
            if (obj) obj->SetPosition(slot2Tr->Position());
}

int Level89::IndexOf(const GameObject* obj) const {
    for (size_t i = 0; i < objs.size(); ++i)
        if (objs[i].Get() == obj) return static_cast<int>(i);
    return -1;
}

int Level89::Sum(const std::vector<Handle<GameObject>>& slot) const {
    int sum = 0;
    for (const Handle<GameObject>& obj : slot) {
        int i = IndexOf(obj.Get());
        // A thing that is not in objs, or has no entry in weights, adds nothing.
        if (i >= 0 && i < static_cast<int>(weights.size())) sum += weights[i];
    }
    return sum;
}

// The beam is not updated here; it keeps its lean until the thing is released.
void Level89::OnObjectMouseDown(GameObject* objTr) {
    if (!objTr) return;
    Remove(slot1, objTr);
    Remove(slot2, objTr);
}

// Relies on OnObjectMouseDown having removed the thing first; a second entry would count its
// weight twice, 3 as 6. The first pan is tested first, so it wins where both are in reach.
void Level89::OnObjectMouseUp(GameObject* objTr) {
    if (!objTr || !slot1Tr || !slot2Tr) return;
    if (Distance2D(objTr->Position(), slot1Tr->Position()) < PAN_REACH) {
        slot1.push_back(objTr);
    } else if (Distance2D(objTr->Position(), slot2Tr->Position()) < PAN_REACH) {
        slot2.push_back(objTr);
    } else {
        int i = IndexOf(objTr);
        if (i >= 0 && i < static_cast<int>(initPositions.size()) && initPositions[i])
            DoMove(objTr, initPositions[i]->Position(), HOME_SECONDS).SetEase(Ease::Linear);
    }
    UpdateBalance();
}

void Level89::TurnBeamTo(float degrees) {
    // Stops just the rotation, so that a quick second change does not leave two turns competing
    // for the beam.
    Tweens::Get().KillTarget(balance->Id(), "rotation");
    DoRotate(balance.Get(), degrees, TURN_SECONDS).SetEase(Ease::OutBack);
}

void Level89::UpdateBalance() {
    if (!balance) return;
    int s1 = Sum(slot1), s2 = Sum(slot2);
    // With sums of 2 and 5 the beam turns to -LEAN_DEGREES, with 5 and 2 to LEAN_DEGREES.
    if (s1 < s2) return TurnBeamTo(-LEAN_DEGREES);
    if (s1 > s2) return TurnBeamTo(LEAN_DEGREES);
    TurnBeamTo(0);
    // Input is closed during the delay, because the scheduled answer does not weigh the pans
    // again.
    if (GameController::instance) GameController::instance->interactable = false;
    Invoke([this] { RightAnswer::ShowOn(this); }, SOLVE_DELAY);
}

DECLARE_COMPONENT(Level89) {
    t.Base<Component>();
    t.Field("balance", &Level89::balance);
    t.Field("objs", &Level89::objs);
    t.Field("initPositions", &Level89::initPositions);
    t.Field("weights", &Level89::weights);
    t.Field("slot1Tr", &Level89::slot1Tr);
    t.Field("slot2Tr", &Level89::slot2Tr);
    t.Method("OnObjectMouseDown", &Level89::OnObjectMouseDown);
    t.Method("OnObjectMouseUp", &Level89::OnObjectMouseUp);
}
