/*
 * A drop is judged only when the smile and the house are both far enough from the circle; the
 * object passed in then decides whether the circle's or the clould's DropCheckComplete gives the
 * verdict.
 */
#include "levels/Level21.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/components/DropCheckComplete.h"

namespace {

// Both handles must be set; CheckComplete tests all four before measuring.
float Distance(const Handle<GameObject>& a, const Handle<GameObject>& b) {
    return Vec3::Distance(a->Position(), b->Position());
}

void RunCheck(const Handle<GameObject>& piece, const char* name) {
    DropCheckComplete* check = piece ? piece->GetComponent<DropCheckComplete>() : nullptr;
    if (!check) {
        Log::Error("Level21: the ", name, " carries no DropCheckComplete; the drop is not judged");
        return;
    }
    check->CheckComplete();
}

}  // namespace

void Level21::CheckComplete(GameObject* from) {
    if (!circle || !clould || !smile || !house) {
        Log::Error("Level21: circle, clould, smile and house must all be set");
        return;
    }
    // The limit itself counts as clear: a smile 0.9 away ends the check, one exactly 1 away goes
    // on.
    if (Distance(smile, circle) < 1) return;
    if (Distance(house, circle) < 1.5f) return;
    // Anything else, the clould or null included, goes to the clould's check.
    if (smile == from || circle == from || house == from)
        RunCheck(circle, "circle");
    else
        RunCheck(clould, "cloud");
}

DECLARE_COMPONENT(Level21) {
    t.Base<Component>();
    t.Field("circle", &Level21::circle);
    t.Field("clould", &Level21::clould);
    t.Field("smile", &Level21::smile);
    t.Field("house", &Level21::house);
    t.Method("CheckComplete", &Level21::CheckComplete);
}
