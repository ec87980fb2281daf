// Level 25: the question itself can be dragged. Before the first frame the level makes the label
// tagged "QuestionText" draggable. Solved when the question's y lies more than 0.3 below the
// butterfly's; any other check is a wrong answer, and nothing is put back.
#pragma once

#include "levels/QuestionDrag.h"
#include "platform/core/Component.h"

class Level25 : public Component {
public:
    Handle<GameObject> butterfly;
    Handle<GameObject> questionText;  // found before the first frame

    void OnStart() override;
    void OnDestroyed() override;
    // Bound to the release of the butterfly; also called at the end of every drag of the question,
    // which the level's data cannot bind because its drag is added while the game runs.
    void CheckComplete();

private:
    QuestionDrag question;
};
