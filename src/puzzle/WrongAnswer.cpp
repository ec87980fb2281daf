#include "puzzle/WrongAnswer.h"

#include "platform/core/Registry.h"
#include "puzzle/FeedbackIcons.h"
#include "puzzle/PuzzleHost.h"

void WrongAnswer::Show() {
    if (!PuzzleHost::Interactable()) return;
    FeedbackIcons::CreateWrong(targetTransform ? targetTransform->Position() : targetPosition);
}

DECLARE_COMPONENT(WrongAnswer) {
    t.Base<Component>();
    t.Field("targetTransform", &WrongAnswer::targetTransform);
    t.Field("targetPosition", &WrongAnswer::targetPosition);
    t.Method("Show", &WrongAnswer::Show);
}
