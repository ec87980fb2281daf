/*
 * Plays the closing animation in one call, OnCorrect, which blocks input through the shared
 * GameController, starts both matches moving and schedules the solved sign.
 */
#include "levels/Level77.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "puzzle/GameController.h"
#include "puzzle/RightAnswer.h"

void Level77::OnCorrect() {
    if (GameController* controller = GameController::instance.Get()) controller->interactable = false;
    for (auto [match, destination] : {std::pair{match1, des1}, std::pair{match2, des2}}) {
        // A missing match or place skips that pair alone; the other still moves and the level is
        // still solved.
        if (!match || !destination) {
            Log::Error("Level77: ", Object()->Path(), " lacks a match or its place");
            continue;
        }
        // This must come before both new tweens, as stopping the object's tweens later would end
        // them too.
        Tweens::Get().KillObject(match->Id());  // a second call starts the moves afresh
        DoMove(match.Get(), destination->Position(), MOVE_SECONDS).SetEase(Ease::Linear);
        DoRotate(match.Get(), LIE_DOWN_DEGREES, MOVE_SECONDS).SetEase(Ease::Linear);
    }
    // The delay runs from the call, not from the landing: 1.5 s less the 1 s move leaves half a
    // second.
    Invoke([this] { RightAnswer::ShowOn(this); }, RIGHT_DELAY);
}

DECLARE_COMPONENT(Level77) {
    t.Base<Component>();
    t.Field("match1", &Level77::match1);
    t.Field("match2", &Level77::match2);
    t.Field("des1", &Level77::des1);
    t.Field("des2", &Level77::des2);
    t.Method("OnCorrect", &Level77::OnCorrect);
}
