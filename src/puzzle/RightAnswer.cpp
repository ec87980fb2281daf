/*
 * A script's report of success enters through ShowOn, which finds the component and calls Show;
 * Show leaves the icon to FeedbackIcons and the solving to PuzzleHost.
 */
#include "puzzle/RightAnswer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/FeedbackIcons.h"
#include "puzzle/PuzzleHost.h"

void RightAnswer::Show() {
    // Tested first, so a repeated report adds no second icon and does not complete the level
    // again.
    if (PuzzleHost::Completed()) return;
    FeedbackIcons::CreateRight(targetTransform ? targetTransform->Position() : targetPosition);
    PuzzleHost::Complete();
}

void RightAnswer::ShowOn(const Component* script) {
    if (RightAnswer* answer = script->GetComponent<RightAnswer>()) {
        answer->Show();
        return;
    }
    Log::Error("level: no RightAnswer on ", script->Object()->Path(), " to report to");
}

DECLARE_COMPONENT(RightAnswer) {
    t.Base<Component>();
    t.Field("targetTransform", &RightAnswer::targetTransform);
    t.Field("targetPosition", &RightAnswer::targetPosition);
    t.Method("Show", &RightAnswer::Show);
}
