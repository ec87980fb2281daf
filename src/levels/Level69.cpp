/*
 * Collects keypad digits in `numbers` and mirrors them on the labels. The digits and the dropped
 * piece can be completed in either order, so OnClick and CheckComplete each test for the solution.
 * A full tag locks the keypad until Restore.
 */
#include "levels/Level69.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Label.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"
#include "puzzle/components/DropCheckComplete.h"

void Level69::OnStart() {
    if (static_cast<int32_t>(texts.size()) < PLACES || static_cast<int32_t>(lines.size()) < PLACES) {
        Log::Error("Level69: ", Object()->Path(), " needs ", PLACES, " digit places and ", PLACES,
                   " underlines, has ", texts.size(), " and ", lines.size(), "; the keypad is ignored");
        broken = true;
    }
}

bool Level69::DigitsRight() const {
    return numbers.size() == 3 && numbers[0] == 9 && numbers[1] == 9 && numbers[2] == 9;
}

void Level69::OnClick(int32_t number) {
    if (!playable || broken) return;
    numbers.push_back(number);
    const size_t count = numbers.size();
    // Typing 1, 2, 3 puts 3 in texts[0], 2 in texts[1] and 1 in texts[2]. The index stays in range
    // because the list is emptied at PLACES digits.
    for (size_t j = 0; j < count; ++j)
        if (texts[j]) texts[j]->SetText(std::to_string(numbers[count - 1 - j]));
    if (lines[count - 1]) lines[count - 1]->SetActive(false);
    if (count == static_cast<size_t>(PLACES)) {
        playable = false;
        WrongAnswer::ShowOn(this);
        // Emptied at once, while the labels keep their digits until Restore; the test below
        // therefore fails, as does a piece dropped meanwhile.
        numbers.clear();
        Invoke([this] { Restore(); }, RESTORE_SECONDS);
    }
    if (DigitsRight() && dropCheck && dropCheck->IsInDestination()) ShowRight();
}

// Does not ask dropCheck, so it must be called only when the piece is in place.
void Level69::CheckComplete() {
    if (DigitsRight()) ShowRight();
}

void Level69::Restore() {
    for (const Handle<GameObject>& line : lines)
        if (line) line->SetActive(true);
    for (const Handle<Label>& text : texts)
        if (text) text->SetText("");
    playable = true;
}

void Level69::ShowRight() {
    RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level69) {
    t.Base<Component>();
    t.Field("dropCheck", &Level69::dropCheck);
    t.Field("texts", &Level69::texts);
    t.Field("lines", &Level69::lines);
    t.Field("numbers", &Level69::numbers);
    t.Field("playable", &Level69::playable);
    t.Method("OnClick", &Level69::OnClick);
    t.Method("CheckComplete", &Level69::CheckComplete);
}
