/*
 * Shows a wrong answer at a chosen spot and leaves the level running. Scripts come in through
 * ShowOn, which looks for the component on their own object.
 */
#include "puzzle/WrongAnswer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/FeedbackIcons.h"
#include "puzzle/PuzzleHost.h"

void WrongAnswer::Show() {
    // Unlike RightAnswer::Show, this obeys the input gate, so a report made during a pause shows
    // nothing.
    if (!PuzzleHost::Interactable()) return;
    FeedbackIcons::CreateWrong(targetTransform ? targetTransform->Position() : targetPosition);
}

void WrongAnswer::ShowOn(const Component* script) {
    if (WrongAnswer* answer = script->GetComponent<WrongAnswer>()) {
        answer->Show();
        return;
    }
    Log::Error("level: no WrongAnswer on ", script->Object()->Path(), " to report to");
}

DECLARE_COMPONENT(WrongAnswer) {
    t.Base<Component>();
    t.Field("targetTransform", &WrongAnswer::targetTransform);
    t.Field("targetPosition", &WrongAnswer::targetPosition);
    t.Method("Show", &WrongAnswer::Show);
}
