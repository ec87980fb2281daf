/*
 * Records each press in `clicked` and compares the whole list with the expected sequence, so a
 * mistake is found by whichever press next runs Check. A mismatch clears `playable`, which blocks
 * both buttons until the delayed Restore sets it again. The light's current sprite decides what a
 * lower press records.
 */
#include "levels/Level44.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

namespace {

// 0: the upper button, or the lower one while its light is orange; 1: the lower one otherwise.
const int EXPECTED[] = {0, 0, 0, 1, 1, 1, 1, 1};
constexpr size_t EXPECTED_LENGTH = sizeof(EXPECTED) / sizeof(EXPECTED[0]);

}  // namespace

void Level44::ShowCount(const Handle<TextLabel>& label, int count) {
    if (!label) return;
    label->text = std::to_string(count);
    label->Object()->SetActive(true);
}

void Level44::AboveClick() {
    if (!playable) return;
    clicked.push_back(0);
    ++numAbove;
    Check();
    // Shown after the check, so a wrong press is counted on the label too until Restore hides it.
    ShowCount(number1, numAbove);
}

void Level44::BelowClick() {
    if (!playable) return;
    bool isOrange = belowRenderer && belowRenderer->sprite == orange;
    clicked.push_back(isOrange ? 0 : 1);
    ++numBelow;
    // With 0 0 0 1 1 1 0 nothing happens yet; the eighth press runs Check, which stops at the
    // seventh entry.
    if (clicked.size() != 7) Check();
    ShowCount(number2, numBelow);
    if (clicked.size() == 6) {
        if (belowRenderer) belowRenderer->sprite = orange;
        // Drops an earlier timer, which would otherwise end this orange phase too soon.
        CancelInvoke(backToGreen);
        backToGreen = Invoke(
            [this] {
                if (belowRenderer) belowRenderer->sprite = green;
            },
            2.5f);
    }
}

void Level44::Check() {
    for (size_t i = 0; i < clicked.size(); ++i) {
        // The length test comes first, so a ninth entry counts as wrong instead of reading past
        // the table.
        if (i >= EXPECTED_LENGTH || clicked[i] != EXPECTED[i]) {
            WrongAnswer::ShowOn(this);
            playable = false;
            Invoke([this] { Restore(); }, 1);
            return;
        }
    }
    if (clicked.size() == EXPECTED_LENGTH) RightAnswer::ShowOn(this);
}

void Level44::Restore() {
    if (number1) number1->Object()->SetActive(false);
    if (number2) number2->Object()->SetActive(false);
    numAbove = numBelow = 0;
    clicked.clear();
    // The light is green again now, so an orange phase still pending from before is over.
    CancelInvoke(backToGreen);
    if (belowRenderer) belowRenderer->sprite = green;
    playable = true;
}

DECLARE_COMPONENT(Level44) {
    t.Base<Component>();
    t.Field("orange", &Level44::orange);
    t.Field("green", &Level44::green);
    t.Field("belowRenderer", &Level44::belowRenderer);
    t.Field("number1", &Level44::number1);
    t.Field("number2", &Level44::number2);
    t.Field("clicked", &Level44::clicked);
    t.Field("playable", &Level44::playable);
    t.Field("numAbove", &Level44::numAbove);
    t.Field("numBelow", &Level44::numBelow);
    t.Method("AboveClick", &Level44::AboveClick);
    t.Method("BelowClick", &Level44::BelowClick);
}
