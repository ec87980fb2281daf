/*
 * Judges how far the fake lies from its recorded start, not from its last drop, so several short
 * drags add up.
 */
#include "levels/Level36.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

void Level36::OnStart() {
    if (fake) fakePosition = fake->Position();
}

void Level36::CheckComplete() {
    if (!fake) return;
    // Moved 0.5 across and 0.5 up, it lies about 0.707 away, which is just enough.
    if (Vec3::Distance(fake->Position(), fakePosition) > 0.7f)
        RightAnswer::ShowOn(this);
    else
        WrongAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level36) {
    t.Base<Component>();
    t.Field("fake", &Level36::fake);
    t.Field("fakePosition", &Level36::fakePosition);
    t.Method("CheckComplete", &Level36::CheckComplete);
}
