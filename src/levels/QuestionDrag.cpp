/*
 * Attach records the label with its position and scale, and Detach puts them back from that
 * record. Detach does nothing when no label was recorded or the label is already on its way out.
 */
#include "levels/QuestionDrag.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Tween.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/components/UIDragManager.h"

UIDragManager* QuestionDrag::Attach(const char* who) {
    std::vector<GameObject*> tagged = Engine::Current()->FindWithTag("QuestionText");
    if (tagged.empty()) {
        Log::Error(who, ": no object tagged \"QuestionText\" on the screen; the question cannot be dragged");
        return nullptr;
    }
    GameObject* found = tagged.front();
    label = found;
    // Read before the drag is added, so the record holds the place the label had before the player
    // could move it.
    if (RectTransform* rect = RectTransform::Of(found)) anchored = rect->AnchoredPosition();
    scale = found->localScale;
    // A label that can be dragged already keeps its one drag; only the one added here goes again.
    if (UIDragManager* existing = found->GetComponent<UIDragManager>()) return existing;
    UIDragManager* added = found->AddComponent<UIDragManager>();
    drag = added;
    return added;
}

void QuestionDrag::Detach() {
    GameObject* found = label.Get();
    if (!found || found->IsDestroyPending()) return;  // the screen goes with the level
    // Tweens on the label end first; one still running could overwrite the position or scale
    // restored below.
    Tweens::Get().KillObject(found->Id());
    if (UIDragManager* added = drag.Get()) Engine::Current()->Destroy(added);
    if (RectTransform* rect = RectTransform::Of(found)) rect->SetAnchoredPosition(anchored);
    found->localScale = scale;
}
