#include "puzzle/Lifes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

void Lifes::OnStart() {
    SetValue(defaultValue);
}

void Lifes::SetValue(int32_t v) {
    value = v;
    for (size_t i = 0; i < Object()->ChildCount(); ++i)
        ShowHeart(Object()->Child(i), static_cast<int64_t>(i) + 1 <= v);
}

void Lifes::Lost() {
    if (value == 0) return;
    SetValue(value - 1);
    if (value == 0) onDead.Invoke();
}

void Lifes::ResetLife() {
    SetValue(defaultValue);
}

// A heart is drawn by a sprite renderer in the world or an image on a canvas; the full picture and
// the empty one are shown one at a time so a half-transparent heart never shows both.
void Lifes::ShowHeart(GameObject* heart, bool full) {
    for (auto& c : heart->Components())
        if (dynamic_cast<Renderer*>(c.get()) || dynamic_cast<Graphic*>(c.get())) c->SetEnabled(full);
    if (GameObject* empty = heart->Child(0)) empty->SetActive(!full);
}

DECLARE_COMPONENT(Lifes) {
    t.Base<Component>();
    t.Field("defaultValue", &Lifes::defaultValue);
    t.Field("onDead", &Lifes::onDead);
    t.Field("value", &Lifes::value);
    t.Method("SetValue", &Lifes::SetValue);
    t.Method("Lost", &Lifes::Lost);
    t.Method("ResetLife", &Lifes::ResetLife);
}
