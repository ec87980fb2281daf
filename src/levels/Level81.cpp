/*
 * Counts presses of two buttons, with the red one also submitting the answer. The true blue count
 * stays in blueClick, while the label may show a different number, so the judgement does not
 * depend on the text. A wrong red press blocks both buttons until Restore clears the counts and
 * hides the labels.
 */
#include "levels/Level81.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/TextLabel.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

namespace {
void ShowCount(const Handle<TextLabel>& label, int shown) {
    if (!label) return;
    // Text is set before the label appears, so a number left from the last try is not seen.
    label->text = std::to_string(shown);
    label->Object()->SetActive(true);
}
void Hide(const Handle<TextLabel>& label) {
    if (label) label->Object()->SetActive(false);
}
}  // namespace

void Level81::OnBlueClick() {
    if (!interactable) return;
    blueClick += 1;
    // Press 5 shows 5, press 6 shows 7 and press 10 shows 11.
    ShowCount(text1, blueClick <= SKIPPED_AFTER ? blueClick : blueClick + 1);
}

void Level81::OnRedClick() {
    if (!interactable) return;
    redClick += 1;
    ShowCount(text2, redClick);
    // An exact match is needed: 9 or 11 blue presses are both wrong.
    if (blueClick == BLUE_GOAL) {
        RightAnswer::ShowOn(this);
        return;
    }
    WrongAnswer::ShowOn(this);
    interactable = false;
    Invoke([this] { Restore(); }, RESTORE_SECONDS);
}

void Level81::Restore() {
    interactable = true;
    blueClick = redClick = 0;
    Hide(text1);
    Hide(text2);
}

DECLARE_COMPONENT(Level81) {
    t.Base<Component>();
    t.Field("text1", &Level81::text1);
    t.Field("text2", &Level81::text2);
    t.Field("blueClick", &Level81::blueClick);
    t.Field("redClick", &Level81::redClick);
    t.Field("interactable", &Level81::interactable);
    t.Method("OnBlueClick", &Level81::OnBlueClick);
    t.Method("OnRedClick", &Level81::OnRedClick);
}
