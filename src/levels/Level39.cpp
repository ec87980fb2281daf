/*
 * Queues the scene and the answer as two tasks with the same delay, the scene first. They are
 * independent: if WalkOff finds an object missing it logs and returns, and the level is still
 * solved.
 */
#include "levels/Level39.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"

namespace {

// Reads the handle untested, so the caller must have checked it.
void HidePicture(const Handle<GameObject>& object) {
    if (auto* picture = object->GetComponent<SpriteRenderer>())
        picture->SetEnabled(false);
    else
        Log::Error("Level39: ", object->Path(), " has no sprite renderer to switch off");
}

}  // namespace

void Level39::OnComplete() {
    Invoke([this] { WalkOff(); }, DELAY_SECONDS);
    Invoke([this] { RightAnswer::ShowOn(this); }, DELAY_SECONDS);
}

void Level39::WalkOff() {
    // All five are checked before anything changes, so the scene is never left half switched.
    if (!bag || !tom || !tomHoldBag || !girl || !girlMoving) {
        Log::Error("Level39: ", Object()->Path(), " needs bag, tom, tomHoldBag, girl and girlMoving");
        return;
    }
    // Just the renderers are switched off: tom and girl themselves stay active, as they are the
    // objects moved below.
    HidePicture(tom);
    HidePicture(girl);
    tomHoldBag->SetActive(true);
    girlMoving->SetActive(true);
    bag->SetActive(false);
    // The distance is added to where he stands: from x 3 he walks to -7, at 2 units a second.
    DoMoveX(tom.Get(), tom->Position().x + WALK_DISTANCE, WALK_SECONDS).SetEase(Ease::Linear);
    DoMoveX(girl.Get(), girl->Position().x + WALK_DISTANCE, WALK_SECONDS).SetEase(Ease::Linear);
}

DECLARE_COMPONENT(Level39) {
    t.Base<Component>();
    t.Field("bag", &Level39::bag);
    t.Field("tom", &Level39::tom);
    t.Field("tomHoldBag", &Level39::tomHoldBag);
    t.Field("girl", &Level39::girl);
    t.Field("girlMoving", &Level39::girlMoving);
    t.Method("OnComplete", &Level39::OnComplete);
}
