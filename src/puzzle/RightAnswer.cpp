#include "puzzle/RightAnswer.h"

#include "platform/core/Registry.h"
#include "puzzle/FeedbackIcons.h"
#include "puzzle/PuzzleHost.h"

void RightAnswer::Show() {
    if (PuzzleHost::Completed()) return;
    FeedbackIcons::CreateRight(targetTransform ? targetTransform->Position() : targetPosition);
    PuzzleHost::Complete();
}

DECLARE_COMPONENT(RightAnswer) {
    t.Base<Component>();
    t.Field("targetTransform", &RightAnswer::targetTransform);
    t.Field("targetPosition", &RightAnswer::targetPosition);
    t.Method("Show", &RightAnswer::Show);
}
