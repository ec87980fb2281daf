/*
 * Answers a release with the wrong icon and makes no tap test, so letting go after a long drag
 * counts as a wrong answer too.
 */
#include "puzzle/WrongAnswerWhenMouseUp.h"

#include "platform/core/Registry.h"
#include "puzzle/FeedbackIcons.h"
#include "puzzle/PuzzleHost.h"

void WrongAnswerWhenMouseUp::OnPointerReleased() {
    if (!PuzzleHost::Interactable()) return;
    FeedbackIcons::CreateWrong(specifyWrongIconPosition ? wrongIconPosition : Object()->Position());
}

DECLARE_COMPONENT(WrongAnswerWhenMouseUp) {
    t.Base<Component>();
    t.Field("specifyWrongIconPosition", &WrongAnswerWhenMouseUp::specifyWrongIconPosition);
    t.Field("wrongIconPosition", &WrongAnswerWhenMouseUp::wrongIconPosition);
}
