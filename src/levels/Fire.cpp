#include "levels/Fire.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/TapTest.h"
#include "puzzle/WrongAnswer.h"

namespace {

float Distance(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// A fire that goes in one comparison is only destroyed at the end of the frame, so it still takes
// part in the comparisons after it; every size is read as it stands when its comparison runs.
void Fire::Check() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    std::vector<Fire*> fires = engine->LiveComponents<Fire>();
    GameObject* self = Object();
    for (Fire* fire : fires) {
        if (fire == this) continue;
        GameObject* other = fire->Object();
        if (Distance(self->Position(), other->Position()) >= MERGE_DISTANCE) continue;
        float mine = self->localScale.x, theirs = other->localScale.x;
        if (mine >= theirs) {
            DoScale(self, mine + theirs / 3, MERGE_SECONDS);
            engine->Destroy(other);
        } else {
            DoScale(other, theirs + mine / 3, MERGE_SECONDS);
            engine->Destroy(self);
        }
    }
}

void Fire::OnPointerPressed() {
    beginPosition = TapTest::PressPosition();
}

void Fire::OnPointerClicked() {
    if (!TapTest::IsTap(beginPosition, TapTest::ReleasePosition(), TAP_LIMIT_PIXELS)) return;
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (engine->LiveComponents<Fire>().size() == 1) {
        RightAnswer::ShowOn(this);
    } else {
        WrongAnswer::ShowOn(this);
    }
}

DECLARE_COMPONENT(Fire) {
    t.Base<Component>();
    t.Field("beginPosition", &Fire::beginPosition);
    t.Method("Check", &Fire::Check);
}
