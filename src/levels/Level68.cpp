/*
 * Polls distances on every frame in two stages: the stick near the fire turns its smoke on, and
 * the smoke near a hole then drives the opposite side. The active flag of stickSmoke is the record
 * of being lit, so the first stage runs just once. Catch schedules the mouse's run and the answer.
 */
#include "levels/Level68.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswerWhenMouseUp.h"
#include "puzzle/components/DragManager.h"

void Level68::OnUpdate() {
    if (!stick || !fire || !stickSmoke || !smokeLeft || !smokeRight) return;
    if (!stickSmoke->ActiveSelf() && Vec3::Distance(stick->Position(), fire->Position()) < LIGHT_DISTANCE) {
        // The stick catches fire: from now on it stays where it is dropped, without a wrong icon.
        stickSmoke->SetActive(true);
        if (DragManager* drag = stick->GetComponent<DragManager>()) drag->goBackOnMouseUp = false;
        if (WrongAnswerWhenMouseUp* wrong = stick->GetComponent<WrongAnswerWhenMouseUp>())
            if (Engine* engine = Engine::Current()) engine->Destroy(wrong);
    }
    if (!stickSmoke->ActiveSelf()) return;
    const Vec3 smoke = stickSmoke->Position();
    const float toLeft = Vec3::Distance(smokeLeft->Position(), smoke);
    const float toRight = Vec3::Distance(smokeRight->Position(), smoke);
    // Smoke blown into one hole comes out of the other, and chases out the mouse on that side.
    if (toLeft < HOLE_DISTANCE) {
        // The smoke goes again when the stick moves away, but a mouse already caught still runs.
        smokeRight->SetActive(true);
        Catch(mouseRight, RUN_DISTANCE);
    } else {
        smokeRight->SetActive(false);
    }
    // Both sides are tested, so both can smoke at once; the left hole was handled first, so the
    // right mouse is then the one caught.
    if (toRight < HOLE_DISTANCE) {
        smokeLeft->SetActive(true);
        Catch(mouseLeft, -RUN_DISTANCE);
    } else {
        smokeLeft->SetActive(false);
    }
}

void Level68::Catch(Handle<GameObject> mouse, float dx) {
    // OnUpdate calls this on each frame spent near a hole; the flag lets only the first call
    // schedule anything.
    if (catched) return;
    catched = true;
    Invoke(
        [mouse, dx] {
            if (mouse) DoMoveX(mouse.Get(), mouse->Position().x + dx, RUN_SECONDS).SetEase(Ease::Linear);
        },
        RUN_DELAY);
    // The run starts at 0.5 s and lasts 0.3 s, so the answer comes as it ends.
    Invoke([this] { RightAnswer::ShowOn(this); }, RIGHT_DELAY);
}

DECLARE_COMPONENT(Level68) {
    t.Base<Component>();
    t.Field("stick", &Level68::stick);
    t.Field("fire", &Level68::fire);
    t.Field("stickSmoke", &Level68::stickSmoke);
    t.Field("smokeLeft", &Level68::smokeLeft);
    t.Field("smokeRight", &Level68::smokeRight);
    t.Field("mouseLeft", &Level68::mouseLeft);
    t.Field("mouseRight", &Level68::mouseRight);
    t.Field("catched", &Level68::catched);
}
