/*
 * Folds the groups from an object upwards into one effect, and fades a group's alpha by tween.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
    Effect effect;
    for (const GameObject* o = object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        effect.alpha *= g->alpha;
        effect.interactable = effect.interactable && g->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && g->blocksRaycasts;
        // Tested after this group's own values are folded in, so they still count: an alpha of 0.5
        // here under a parent's 0.4 gives 0.5, not 0.2.
        if (g->ignoreParentGroups) break;
    }
    return effect;
}

Tween DoFade(CanvasGroup* group, float alpha, float duration) {
    // Both callbacks test the handle, so once the group is gone reads give 0 and writes are
    // dropped.
    Handle<CanvasGroup> h = group;
    return DoFloat(
        group->Object(), [h] { return h ? h->alpha : 0.0f; },
        [h](float a) {
            if (h) h->alpha = a;
        },
        alpha, duration, "groupAlpha");
}

DECLARE_COMPONENT(CanvasGroup) {
    t.Base<Component>();
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
