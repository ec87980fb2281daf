// Level 31: five things go into the box, and the question is one of them. Each thing that reaches
// the box shrinks into it (0.2 s) and is counted; 0.3 s after the fifth the level is solved. Before
// the first frame the level makes the label tagged "QuestionText" draggable: let go within 2 of the
// box across and 1 up or down, it glides onto the box (0.2 s) and counts.
#pragma once

#include <vector>

#include "levels/QuestionDrag.h"
#include "platform/core/Component.h"

class Level31 : public Component {
public:
    Handle<GameObject> box;
    Handle<GameObject> questionText;  // found before the first frame
    int total = 0;

    void OnStart() override;
    void OnDestroyed() override;
    // Bound to the drop of each thing into the box, with the thing as `obj`. A thing already counted
    // is not counted again.
    void CheckComplete(GameObject* obj);
    void OnQuestionTextEndDrag();

private:
    QuestionDrag question;
    std::vector<EntityId> counted;
};
