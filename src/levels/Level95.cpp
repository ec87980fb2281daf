/*
 * Keeps each switch's state in the active flag of its object: Toggle writes the flag and Check
 * reads it, so there is no second copy to keep in step.
 */
#include "levels/Level95.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

void Level95::Check() {
    for (size_t i = 0; i < switches.size(); ++i) {
        // An empty entry reads as off, so it fits everywhere except at indices 2 and 9, where it
        // makes the answer wrong.
        bool shown = switches[i] && switches[i]->ActiveSelf();
        if (shown != OnInPattern(static_cast<int>(i))) {
            WrongAnswer::ShowOn(this);
            return;
        }
    }
    RightAnswer::ShowOn(this);
}

void Level95::Toggle(int32_t index) {
    // Switches stay as they are once the level is solved or while puzzle input is paused.
    if (!PuzzleHost::Interactable()) return;
    // The range is tested before the element is read; a negative index must stop here, before it
    // is used as a subscript.
    if (index < 0 || index >= static_cast<int32_t>(switches.size()) || !switches[index]) {
        Log::Error("Level95: ", Object()->Path(), " has no switch ", index);
        return;
    }
    switches[index]->SetActive(!switches[index]->ActiveSelf());
}

DECLARE_COMPONENT(Level95) {
    t.Base<Component>();
    t.Field("switches", &Level95::switches).Within(0, Level95::MAX_SWITCHES);
    t.Method("Check", &Level95::Check);
    t.Method("Toggle", &Level95::Toggle);
}
