/*
 * Recognises an upward swipe by comparing the drag's present world point with the point stored at
 * the press.
 */
#include "levels/Level86_Giraffe.h"

#include "levels/SwipeUp.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "puzzle/components/PuzzleInput.h"

void Level86_Giraffe::OnPointerPressed() {
    // If no world point is found, the previous beginPosition stays.
    if (std::optional<Vec3> p = PuzzleInput::WorldPoint(Input::MousePosition())) beginPosition = *p;
}

void Level86_Giraffe::OnPointerDragged() {
    if (completed) return;
    std::optional<Vec3> p = PuzzleInput::WorldPoint(Input::MousePosition());
    // Measured from the press and not from the last drag call, so a slow swipe adds up.
    if (!p || !SwipeUp::Counts(beginPosition, *p, MAX_LEAN)) return;
    // Set before the event, so further drag calls cannot raise it again.
    completed = true;
    onComplete.Invoke();
}

DECLARE_COMPONENT(Level86_Giraffe) {
    t.Base<Component>();
    t.Field("onComplete", &Level86_Giraffe::onComplete);
    t.Field("completed", &Level86_Giraffe::completed);
    t.Field("beginPosition", &Level86_Giraffe::beginPosition);
}
