/*
 * Works only when CheckComplete is called: inside the limit, or without a camera or target, the
 * call changes nothing.
 */
#include "levels/Level9.h"

#include "levels/ScreenBounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"

void Level9::CheckComplete() {
    std::optional<Vec2> half = ScreenBounds::HalfSize("Level9");
    if (!half || !target) return;
    // With a half-width of 3 the limit is 3.45: a centre at 3.4 changes nothing, one at 3.5
    // solves.
    float a = half->x + 0.45f;
    float x = target->Position().x;
    if (x < -a || x > a) {
        RightAnswer::ShowOn(this);
        onComplete.Invoke();
    }
}

DECLARE_COMPONENT(Level9) {
    t.Base<Component>();
    t.Field("target", &Level9::target);
    t.Field("onComplete", &Level9::onComplete);
    t.Method("CheckComplete", &Level9::CheckComplete);
}
