/*
 * Runs in two stages that share completeDraging and slotIndex: OnZeroMouseUp fixes the ball to a
 * place, then OnClick compares a tapped place with the mirror of that one. A wrong tap clears
 * interactable until ResetGame hides what was shown, and ResetGame leaves the placed ball's state
 * alone. If OnStart finds too few places it sets broken, which makes both handlers return at once.
 */
#include "levels/Level73.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/CircleCollider.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

void Level73::OnStart() {
    if (static_cast<int32_t>(slots.size()) < SLOTS) {
        Log::Error("Level73: ", Object()->Path(), " needs ", SLOTS, " places, has ", slots.size(),
                   "; taps and drops are ignored");
        broken = true;
    }
}

void Level73::OnZeroMouseUp() {
    if (completeDraging || broken || !zero) return;
    for (int32_t i = 0; i < static_cast<int32_t>(slots.size()); ++i) {
        if (!slots[i]) continue;
        const Vec3 slot = slots[i]->Position();
        const Vec3 ball = zero->Position();
        // Distance is taken in x and y alone, and the move below keeps the ball's own z, so its
        // depth does not change.
        if (std::hypot(slot.x - ball.x, slot.y - ball.y) >= SNAP_DISTANCE) continue;
        // Every close place takes the ball in turn, so the last close one in the row wins.
        completeDraging = true;
        // With its collider off, the placed ball no longer takes presses through it.
        if (CircleCollider* collider = zero->GetComponent<CircleCollider>()) collider->SetEnabled(false);
        Tweens::Get().KillObject(zero->Id());
        DoMove(zero.Get(), Vec3{slot.x, slot.y, ball.z}, SNAP_SECONDS);
        slotIndex = i;
    }
}

void Level73::OnClick(int32_t clickIndex) {
    if (!interactable || broken) return;
    // A row shorter than SLOTS has already been turned away through broken, so an index below
    // SLOTS exists in slots, though its handle may be empty.
    if (clickIndex < 0 || clickIndex >= SLOTS || !slots[clickIndex]) {
        Log::Error("Level73: ", Object()->Path(), " was tapped at place ", clickIndex, ", which it lacks");
        return;
    }
    if (completeDraging && clickIndex == slotIndex) return;  // the ball's own place
    if (myZero) {
        const Vec3 at = slots[clickIndex]->Position();
        myZero->SetPosition(Vec3{at.x, at.y, myZero->Position().z});
        myZero->SetActive(true);
    }
    Handle<GameObject> reaction;
    if (completeDraging) {
        // With the ball at place 1 the mirror is 4 - 1 - 1 = 2, so a tap at 2 solves the level.
        if (clickIndex == MirrorOf(slotIndex)) {
            RightAnswer::ShowOn(this);
            return;
        }
        // Places 0 and 1 together, either way round, give no extra reaction; other wrong pairs
        // with place 0 give wrong2, and pairs without it wrong1. Ball at 1: a tap at 0 shows none,
        // a tap at 3 shows wrong1. Ball at 0: a tap at 2 shows wrong2.
        if (clickIndex == 0)
            reaction = slotIndex == 1 ? Handle<GameObject>{} : wrong2;
        else if (slotIndex == 0)
            reaction = clickIndex == 1 ? Handle<GameObject>{} : wrong2;
        else
            reaction = wrong1;
    } else {
        // Before the ball is placed there is nothing to mirror, so a tap on an existing place is
        // wrong.
        reaction = clickIndex != 0 ? wrong1 : wrong2;
    }
    if (reaction) reaction->SetActive(true);
    WrongAnswer::ShowOn(this);
    interactable = false;
    Invoke([this] { ResetGame(); }, RESTORE_SECONDS);
}

void Level73::ResetGame() {
    for (const Handle<GameObject>& shown : {myZero, wrong1, wrong2})
        if (shown) shown->SetActive(false);
    interactable = true;
}

DECLARE_COMPONENT(Level73) {
    t.Base<Component>();
    t.Field("slots", &Level73::slots);
    t.Field("zero", &Level73::zero);
    t.Field("myZero", &Level73::myZero);
    t.Field("wrong1", &Level73::wrong1);
    t.Field("wrong2", &Level73::wrong2);
    t.Field("completeDraging", &Level73::completeDraging);
    t.Field("slotIndex", &Level73::slotIndex);
    t.Field("interactable", &Level73::interactable);
    t.Method("OnZeroMouseUp", &Level73::OnZeroMouseUp);
    t.Method("OnClick", &Level73::OnClick);
    t.Method("ResetGame", &Level73::ResetGame);
}
