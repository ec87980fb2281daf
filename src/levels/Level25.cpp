/*
 * Wires the end of the question's drag to the same check that the butterfly's release uses. Both
 * positions are read afresh at each check, so either piece may be moved first.
 */
#include "levels/Level25.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"
#include "puzzle/components/UIDragManager.h"

void Level25::OnStart() {
    UIDragManager* drag = question.Attach("Level25");
    if (!drag) return;
    questionText = question.Label();
    drag->onEndDrag.AddListener([this] { CheckComplete(); });
}

void Level25::OnDestroyed() {
    question.Detach();
}

void Level25::CheckComplete() {
    if (!questionText || !butterfly) return;
    // With the butterfly at y 2 the limit is 1.7: a question at 1.6 is right, one at 1.8 wrong.
    if (questionText->Position().y < butterfly->Position().y - 0.3f)
        RightAnswer::ShowOn(this);
    else
        WrongAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level25) {
    t.Base<Component>();
    t.Field("butterfly", &Level25::butterfly);
    t.Field("questionText", &Level25::questionText);
    t.Method("CheckComplete", &Level25::CheckComplete);
}
