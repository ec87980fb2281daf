/*
 * A routine walks `index` round the lights while the two buttons start and stop it. `index`
 * outlives the routine, which is how a restart knows where to go on. The buttons test Valid()
 * first, because the routine and the pause index the lists without checks of their own.
 */
#include "levels/Level28.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"

bool Level28::Valid() const {
    // Three lights make bulbs[2] exist and keep the modulus in Cycle from being zero.
    return bulbs.size() >= 3 && restTimes.size() == bulbs.size();
}

void Level28::OnStart() {
    if (!Valid())
        Log::Error("Level28: ", bulbs.size(), " lights and ", restTimes.size(),
                   " rest times; it needs three lights at least and one rest time for each");
}

void Level28::ShowOnly(int lit) {
    for (size_t i = 0; i < bulbs.size(); ++i)
        if (bulbs[i]) bulbs[i]->SetActive(static_cast<int>(i) == lit);
}

Routine Level28::Cycle() {
    for (;;) {
        ShowOnly(index);
        co_await Wait(restTimes[index]);
        // Moved on only after the wait, so a pause leaves `index` on the lit light, which gets its
        // full time again. With three lights, 2 goes to 0.
        index = (index + 1) % static_cast<int>(bulbs.size());
    }
}

void Level28::ButtonStart() {
    if (!Valid() || cycle) return;
    cycle = StartRoutine(Cycle());
}

void Level28::ButtonPause() {
    if (!Valid()) return;
    StopRoutine(cycle);
    if (bulbs[2] && bulbs[2]->ActiveSelf()) RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level28) {
    t.Base<Component>();
    t.Field("bulbs", &Level28::bulbs);
    t.Field("restTimes", &Level28::restTimes);
    t.Field("index", &Level28::index);
    t.Method("ButtonStart", &Level28::ButtonStart);
    t.Method("ButtonPause", &Level28::ButtonPause);
}
