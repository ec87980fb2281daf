/*
 * Check and Check2 measure the same hammer-to-hamster distance, but against different limits. The
 * gap between the limits is what makes a hit possible: at 0.9 the hammer can hover without scaring
 * the hamster, and letting go there strikes it.
 */
#include "levels/Level32.h"

#include "levels/Hamster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/RightAnswer.h"

bool Level32::Complete() const {
    // The handles are tested before the hamster is asked for its component; both checks then use
    // them untested.
    if (hammer && hamster && hamsterHurt && hamster->GetComponent<Hamster>()) return true;
    Log::Error("Level32: ", Object()->Path(),
               " needs a hammer, a hamster with its Hamster and a hurt picture");
    return false;
}

void Level32::Check() {
    if (!Complete()) return;
    if (Vec3::Distance(hammer->Position(), hamster->Position()) < DUCK_DISTANCE)
        hamster->GetComponent<Hamster>()->OnHammer();
}

void Level32::Check2() {
    if (!Complete()) return;
    if (Vec3::Distance(hammer->Position(), hamster->Position()) < HIT_DISTANCE) {
        RightAnswer::ShowOn(this);
        // Only the picture goes off; the hamster object stays active.
        if (auto* sprite = hamster->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
        hamsterHurt->SetActive(true);
    } else {
        hamster->GetComponent<Hamster>()->OnClick();
    }
}

DECLARE_COMPONENT(Level32) {
    t.Base<Component>();
    t.Field("hammer", &Level32::hammer);
    t.Field("hamster", &Level32::hamster);
    t.Field("hamsterHurt", &Level32::hamsterHurt);
    t.Method("Check", &Level32::Check);
    t.Method("Check2", &Level32::Check2);
}
