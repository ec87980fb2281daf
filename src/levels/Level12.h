// Level 12: the answer is the question itself. Before its first frame the level finds the question
// label (tag "QuestionText") and listens to the button it carries; a tap on the text solves the
// level, and the right icon is lifted to sorting order 20 so it sits above the level's pictures.
// The listener is taken off again when the level goes, so the label is left as it was found.
#pragma once

#include "platform/core/Component.h"

class Button;

class Level12 : public Component {
public:
    static constexpr int RIGHT_ICON_ORDER = 20;

    void OnStart() override;
    void OnDestroyed() override;
    void OnQuestionTextClick();

private:
    Handle<Button> questionButton;
    int listener = 0;
};
