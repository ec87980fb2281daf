/*
 * Watches the girl once per update and turns held keys into pushes on her MyRigidbody. The fall
 * test comes first and schedules Restore, then the cake test, and last the keys, which a solved
 * level no longer reaches. OnStart records the position that Restore returns her to.
 */
#include "levels/Level71.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"
#include "puzzle/components/MyRigidbody.h"

void Level71::OnStart() {
    if (!girl || !girlFoot || !cake) {
        Log::Error("Level71: ", Object()->Path(), " needs the girl, her foot point and the cake");
        return;
    }
    start = girl->Position();
}

void Level71::OnUpdate() {
    if (!girl || !girlFoot || !cake) return;
    // The failed flag lets one fall count once: at 60 updates a second, the half-second wait would
    // otherwise report it about 30 times.
    if (girl->Position().y < FALLEN_Y && !failed) {
        failed = true;
        WrongAnswer::ShowOn(this);
        Invoke([this] { Restore(); }, RESTORE_SECONDS);
    }
    if (completed) return;
    Vec3 foot = girlFoot->Position(), top = cake->Position();
    // Depth is ignored. Feet off by 0.3 in both x and y are 0.42 away and solve the level; 0.4 in
    // both gives 0.57 and does not.
    if (Vec2{foot.x - top.x, foot.y - top.y}.Length() < ON_CAKE) {
        completed = true;
        RightAnswer::ShowOn(this);
        return;
    }
    MyRigidbody* push = girl->GetComponent<MyRigidbody>();
    if (!push) return;
    if (Input::GetKey("Left")) push->AddForceLeft(KEY_FORCE);
    if (Input::GetKey("Right")) push->AddForceRight(KEY_FORCE);
}

void Level71::Restore() {
    if (!girl) return;
    // Without this she would keep her falling speed after being moved back.
    if (Rigidbody* body = girl->GetComponent<Rigidbody>()) body->SetVelocity({0, 0});
    girl->SetPosition(start);
    failed = false;
}

DECLARE_COMPONENT(Level71) {
    t.Base<Component>();
    t.Field("girl", &Level71::girl);
    t.Field("girlFoot", &Level71::girlFoot);
    t.Field("cake", &Level71::cake);
    t.Field("failed", &Level71::failed);
    t.Field("completed", &Level71::completed);
}
