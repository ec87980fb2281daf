/*
 * A press stores its world point and each drag step compares the pointer with it; the first step
 * that counts as an upward swipe starts the lid's tween, whose end switches the message on.
 */
#include "levels/Level100.h"

#include "levels/SwipeUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/time/Tween.h"
#include "puzzle/components/PuzzleInput.h"

void Level100::OnBoxMouseDown() {
    // When the pointer has no world point, the previous start point stays.
    if (std::optional<Vec3> p = PuzzleInput::WorldPoint(Input::MousePosition())) beginPosition = *p;
}

void Level100::OnBoxMouseDrag() {
    if (boxOpened) return;
    std::optional<Vec3> p = PuzzleInput::WorldPoint(Input::MousePosition());
    if (!p || !SwipeUp::Counts(beginPosition, *p, MAX_LEAN)) return;
    // Set before the lid is looked up, so a missing lid is logged once and not on every further
    // drag step.
    boxOpened = true;
    if (!boxTop) {
        Log::Error("Level100: no lid on ", Object()->Path());
        return;
    }
    // The callback carries its own handle, so it needs nothing from this component when the tween
    // ends.
    Handle<GameObject> shown = message;
    DoMoveY(boxTop.Get(), boxTop->Position().y + LID_RISE, LID_SECONDS).OnComplete([shown] {
        if (shown) shown->SetActive(true);
    });
}

DECLARE_COMPONENT(Level100) {
    t.Base<Component>();
    t.Field("message", &Level100::message);
    t.Field("boxTop", &Level100::boxTop);
    t.Field("beginPosition", &Level100::beginPosition);
    t.Field("boxOpened", &Level100::boxOpened);
    t.Method("OnBoxMouseDown", &Level100::OnBoxMouseDown);
    t.Method("OnBoxMouseDrag", &Level100::OnBoxMouseDrag);
}
