/*
 * Time gathered in OnHeld and cleared by OnUp brings up the copy object; OnCopy then parts the
 * elephants and schedules the answer.
 */
#include "levels/Level60.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"

void Level60::OnHeld() {
    holdTime += Time::deltaTime;
    if (holdTime > HOLD_SECONDS && copy) copy->SetActive(true);
}

void Level60::OnUp() {
    holdTime = 0;
}

void Level60::OnCopy() {
    // Further taps must not start the moves or the answer again.
    if (copied) return;
    copied = true;
    // Both ends are measured from this object, not from the elephants: at x 2 they stop at 1 and
    // 3.
    float x = Object()->Position().x;
    if (elephant1) DoMoveX(elephant1.Get(), x - PART, PART_SECONDS).SetEase(Ease::Linear);
    if (elephant2) DoMoveX(elephant2.Get(), x + PART, PART_SECONDS).SetEase(Ease::Linear);
    Invoke([this] { RightAnswer::ShowOn(this); }, SOLVED_AFTER);
}

DECLARE_COMPONENT(Level60) {
    t.Base<Component>();
    t.Field("copy", &Level60::copy);
    t.Field("elephant1", &Level60::elephant1);
    t.Field("elephant2", &Level60::elephant2);
    t.Field("holdTime", &Level60::holdTime);
    t.Field("copied", &Level60::copied);
    t.Method("OnHeld", &Level60::OnHeld);
    t.Method("OnUp", &Level60::OnUp);
    t.Method("OnCopy", &Level60::OnCopy);
}
