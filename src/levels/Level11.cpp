/*
 * Deals the pictures over the places they had in the scene and judges the order in which they are
 * tapped. OnStart records those places before the first deal, because every deal only permutes
 * them. Each accepted tap adds an entry to clickedObjs and to numbers and raises currentNumber.
 * The fifth tap is judged by TapsAreRight; a sixth empties both lists, closes the board and has it
 * dealt again after a delay.
 */
#include "levels/Level11.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/TextLabel.h"
#include "platform/time/Random.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

namespace {

constexpr size_t OBJECT_COUNT = 6;

// Where the number of each tap sits beside its picture: the first three down the left side, the
// other three down the right, so a picture tapped twice shows both numbers.
const Vec3 ORDER_NUMBER_OFFSETS[OBJECT_COUNT] = {{-0.5f, 0.5f, 0}, {-0.5f, 0, 0}, {-0.5f, -0.5f, 0},
                                                 {0.5f, 0.5f, 0},  {0.5f, 0, 0},  {0.5f, -0.5f, 0}};

using SortKey = std::array<uint32_t, 4>;

}  // namespace

void Level11::OnStart() {
    // This only logs: the deal below still runs, and OnClick repeats the test to ignore the taps.
    if (objs.size() != OBJECT_COUNT || !numberLabel)
        Log::Error("Level11: ", Object()->Path(), " needs six objs and a numberLabel; its taps are ignored");
    // An unset object still adds an entry, the zero point, so positions keeps the length of objs.
    for (const Handle<GameObject>& o : objs) positions.push_back(o ? o->Position() : Vec3{});
    RandomObjPositions();
}

// A uniformly random deal: every place gets a fresh random key and the places are taken in the
// order of their keys.
void Level11::RandomObjPositions() {
    // Keys are compared word by word; four random words make a tie, which would leave two places
    // in their old order, very unlikely.
    std::vector<std::pair<SortKey, Vec3>> keyed;
    for (const Vec3& p : positions)
        keyed.push_back({{Random::Next(), Random::Next(), Random::Next(), Random::Next()}, p});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) positions[i] = keyed[i].second;
    for (size_t i = 0; i < objs.size() && i < positions.size(); ++i)
        if (objs[i]) objs[i]->SetPosition(positions[i]);
}

void Level11::OnClick(GameObject* obj) {
    if (!playable || !obj || objs.size() != OBJECT_COUNT || !numberLabel) return;
    // Keeps the offset lookup inside its six entries: tap 1 reads index 0 and tap 6 reads index 5.
    if (currentNumber < 1 || currentNumber > static_cast<int>(OBJECT_COUNT)) return;
    Engine* engine = Engine::Current();
    GameObject* label = engine->Clone(numberLabel->Object(), Object());
    label->SetPosition(obj->Position() + ORDER_NUMBER_OFFSETS[currentNumber - 1]);
    label->SetActive(true);
    if (auto* text = label->GetComponent<TextLabel>()) text->text = std::to_string(currentNumber);
    clickedObjs.push_back(Handle<GameObject>(obj));
    numbers.push_back(Handle<GameObject>(label));
    int n = currentNumber;
    currentNumber += 1;
    // A fifth tap that is not right gives no sign of it; the wrong answer comes only with the
    // sixth.
    if (n == 5) {
        if (TapsAreRight()) RightAnswer::ShowOn(this);
    } else if (n == 6) {
        WrongAnswer::ShowOn(this);
        clickedObjs.clear();
        // Taps stay ignored until the delayed callback, so no new number is placed beside a
        // picture that is about to move.
        playable = false;
        currentNumber = 1;
        for (const Handle<GameObject>& number : numbers)
            if (number) engine->Destroy(number.Get(), RESTORE_SECONDS);
        numbers.clear();
        Invoke(
            [this] {
                playable = true;
                RandomObjPositions();
            },
            RESTORE_SECONDS);
    }
}

// Needs five entries in clickedObjs, which is why it runs at the fifth tap. Tapping objects 1, 0,
// 2, 3, 4 passes, and so does 0, 0, 2, 3, 4, since a repeat is not checked; 0, 1, 3, 2, 4 fails at
// index 2.
bool Level11::TapsAreRight() const {
    const GameObject* last = objs.back().Get();
    for (const Handle<GameObject>& tapped : clickedObjs)
        if (tapped.Get() == last) return false;
    for (size_t i = 2; i <= 4; ++i)
        if (clickedObjs[i].Get() != objs[i].Get()) return false;
    return true;
}

DECLARE_COMPONENT(Level11) {
    t.Base<Component>();
    t.Field("objs", &Level11::objs);
    t.Field("numberLabel", &Level11::numberLabel);
    t.Field("currentNumber", &Level11::currentNumber);
    t.Field("clickedObjs", &Level11::clickedObjs);
    t.Field("numbers", &Level11::numbers);
    t.Field("positions", &Level11::positions);
    t.Field("playable", &Level11::playable);
    t.Method("OnClick", &Level11::OnClick);
    t.Method("RandomObjPositions", &Level11::RandomObjPositions);
}
