/*
 * Compares the target's x alone with the screen's half width less a margin: with a half width of
 * 5, releasing it beyond 4.3 or -4.3 solves the level.
 */
#include "levels/Level5.h"

#include "levels/ScreenBounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "puzzle/RightAnswer.h"

void Level5::CheckComplete() {
    std::optional<Vec2> half = ScreenBounds::HalfSize("Level5");
    if (!half || !target) return;
    float a = half->x - 0.7f;
    float x = target->Position().x;
    if (x < -a || x > a) RightAnswer::ShowOn(this);
}

DECLARE_COMPONENT(Level5) {
    t.Base<Component>();
    t.Field("target", &Level5::target);
    t.Method("CheckComplete", &Level5::CheckComplete);
}
