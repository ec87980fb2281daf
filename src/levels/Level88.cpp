/*
 * Watches the rabbit's position in each update, for a fall and for reaching the carrot. A fall
 * sets failed, takes a life and schedules Restore, which puts the rabbit back and clears the flag.
 * OnDead handles running out of lives apart from that and does not cancel a pending Restore.
 */
#include "levels/Level88.h"

#include "levels/Rabit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "puzzle/GameController.h"
#include "puzzle/Lifes.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

void Level88::OnStart() {
    if (!rabit || !carrot) {
        Log::Error("Level88: ", Object()->Path(), " needs the rabbit and the carrot");
        return;
    }
    start = rabit->Position();
    bool touch = !Input::IsDesktop();
    for (const Handle<GameObject>& button : {left, right, jump})
        if (button) button->SetActive(touch);
}

void Level88::OnUpdate() {
    if (!rabit || !carrot) return;
    // Without failed, one fall would cost a life at every update until Restore, about 60 of them
    // at 60 updates a second.
    if (!failed && rabit->Position().y < FALLEN_Y) {
        failed = true;
        WrongAnswer::ShowOn(this);
        if (lifes) lifes->Lost();
        Invoke([this] { Restore(); }, RESTORE_SECONDS);
    }
    Vec3 a = carrot->Position(), b = rabit->Position();
    if (Vec2{a.x - b.x, a.y - b.y}.Length() < AT_CARROT) {
        RightAnswer::ShowOn(this);  // once: later calls are ignored
    }
}

void Level88::Restore() {
    if (!rabit) return;
    if (Rigidbody* body = rabit->GetComponent<Rigidbody>()) body->SetVelocity({0, 0});
    const Rabit* runner = rabit->GetComponent<Rabit>();
    // The size comes from the runner's xScale, so growth survives a fall; without a Rabit
    // component the present y scale stands in. Using it for both x and y drops any mirroring in x.
    float size = runner ? runner->xScale : rabit->localScale.y;
    rabit->localScale = {size, size, 1};
    rabit->SetPosition(start);
    failed = false;
}

void Level88::OnDead() {
    // The panel depends on the controller, but the lives are refilled even when there is none.
    if (GameController::instance && GameController::instance->onDead)
        GameController::instance->onDead->SetActive(true);
    if (lifes) lifes->SetValue(lifes->defaultValue);
}

DECLARE_COMPONENT(Level88) {
    t.Base<Component>();
    t.Field("rabit", &Level88::rabit);
    t.Field("carrot", &Level88::carrot);
    t.Field("left", &Level88::left);
    t.Field("right", &Level88::right);
    t.Field("jump", &Level88::jump);
    t.Field("lifes", &Level88::lifes);
    t.Field("failed", &Level88::failed);
    t.Method("OnDead", &Level88::OnDead);
}
