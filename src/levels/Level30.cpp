#include "levels/Level30.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/TextLabel.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"
#include "puzzle/components/ShuffleObjectPositions.h"

namespace {

// Where the order number of each pick sits on its object: top left, bottom left, right; a little in
// front of the object so that it is drawn over it.
const Vec3 PICK_NUMBER_OFFSETS[Level30::MAX_PICKS] = {
    {-0.32f, 0.32f, -0.01f}, {-0.32f, -0.32f, -0.01f}, {0.32f, 0, -0.01f}};

// The whole number written on an object (its own label or one of its children's). An object
// without one, or with a text that is not a whole number, counts 0 and is logged.
int NumberOn(GameObject* obj) {
    TextLabel* label = obj->GetComponent<TextLabel>();
    if (!label) label = obj->GetComponentInChildren<TextLabel>(true);
    if (!label) {
        Log::Error("Level30: ", obj->Path(), " has no number label; it counts 0");
        return 0;
    }
    const char* start = label->text.c_str();
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(start, &end, 10);
    if (end == start || *end != '\0' || errno == ERANGE || value > 100000 || value < -100000) {
        Log::Error("Level30: ", obj->Path(), " reads \"", label->text, "\", not a whole number; it counts 0");
        return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

void Level30::OnClick(GameObject* obj) {
    if (!playable || !obj) return;
    currentNumber += 1;
    if (currentNumber > MAX_PICKS) return;
    if (!numberLabel) {
        Log::Error("Level30: ", Object()->Path(), " has no numberLabel to mark the pick with");
    } else {
        GameObject* label = Engine::Current()->Clone(numberLabel->Object(), Object());
        label->SetPosition(obj->Position() + PICK_NUMBER_OFFSETS[currentNumber - 1]);
        label->SetActive(true);
        if (auto* text = label->GetComponent<TextLabel>()) {
            text->text = std::to_string(currentNumber);
            text->color = numberColor;
        }
        numbers.push_back(Handle<GameObject>(label));
    }
    clickedObjs.push_back(Handle<GameObject>(obj));
}

void Level30::CheckComplete() {
    int sum = 0;
    for (const Handle<GameObject>& picked : clickedObjs)
        if (picked) sum += NumberOn(picked.Get());
    if (sum == TARGET_SUM) {
        RightAnswer::ShowOn(this);
        return;
    }
    WrongAnswer::ShowOn(this);
    clickedObjs.clear();
    playable = false;
    currentNumber = 0;
    for (const Handle<GameObject>& number : numbers)
        if (number) Engine::Current()->Destroy(number.Get(), RESTORE_SECONDS);
    numbers.clear();
    Invoke(
        [this] {
            playable = true;
            if (auto* shuffle = GetComponent<ShuffleObjectPositions>())
                shuffle->Shuffle();
            else
                Log::Error("Level30: ", Object()->Path(),
                           " has no ShuffleObjectPositions to deal the numbers again");
        },
        RESTORE_SECONDS);
}

DECLARE_COMPONENT(Level30) {
    t.Base<Component>();
    t.Field("numberLabel", &Level30::numberLabel);
    t.Field("numberColor", &Level30::numberColor);
    t.Field("currentNumber", &Level30::currentNumber);
    t.Field("clickedObjs", &Level30::clickedObjs);
    t.Field("numbers", &Level30::numbers);
    t.Field("playable", &Level30::playable);
    t.Method("OnClick", &Level30::OnClick);
    t.Method("CheckComplete", &Level30::CheckComplete);
}
