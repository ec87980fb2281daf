/*
 * CloudClick only schedules the rain: each step is a delayed task of its own, timed from the tap,
 * so a missing object drops its step and the others still run. CheckComplete takes no part in that
 * sequence and looks only at whether the frames are active.
 */
#include "levels/Level26.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/RightAnswer.h"

void Level26::CloudClick() {
    if (cloudRenderer)
        DoColor(cloudRenderer.Get(), cloudToColor, CLOUD_COLOR_SECONDS).SetEase(Ease::Linear);
    else
        Log::Error("Level26: ", Object()->Path(), " has no cloudRenderer to colour");
    ShowLater(waterDrop1, DROP1_AT);
    ShowLater(waterDrop2, DROP2_AT);
    ShowLater(waterDrop3, DROP3_AT);
    ShowLater(water, WATER_AT);
    // The worm's move is measured from where it is when the move begins, and a move still running
    // from an earlier rain is stopped first, so a second rain moves it on by another half unit.
    Invoke(
        [this] {
            // The handle is tested when the task runs, not at the tap, since the worm may go in
            // between.
            if (!worm) return;
            // If the second move begins 0.2 s into the first, the worm has gone 0.2 and ends 0.7
            // from its first place, not 1.
            Tweens::Get().KillTarget(worm->Id(), "position.x");
            DoMoveX(worm.Get(), worm->Position().x + WORM_DX, WORM_SECONDS).SetEase(Ease::Linear);
        },
        WORM_AT);
}

void Level26::ShowLater(Handle<GameObject> object, float seconds) {
    Invoke(
        [object] {
            if (object) object->SetActive(true);
        },
        seconds);
}

void Level26::CheckComplete() {
    // An empty handle counts as hidden, so an empty list is solved at the first call.
    for (const Handle<GameObject>& frame : frames)
        if (frame && frame->ActiveSelf()) return;
    if (RightAnswer* right = GetComponent<RightAnswer>())
        right->Show();
    else
        Log::Error("Level26: no RightAnswer on ", Object()->Path());
}

DECLARE_COMPONENT(Level26) {
    t.Base<Component>();
    t.Field("cloudRenderer", &Level26::cloudRenderer);
    t.Field("cloudToColor", &Level26::cloudToColor);
    t.Field("waterDrop1", &Level26::waterDrop1);
    t.Field("waterDrop2", &Level26::waterDrop2);
    t.Field("waterDrop3", &Level26::waterDrop3);
    t.Field("water", &Level26::water);
    t.Field("worm", &Level26::worm);
    t.Field("frames", &Level26::frames);
    t.Method("CloudClick", &Level26::CloudClick);
    t.Method("CheckComplete", &Level26::CheckComplete);
}
