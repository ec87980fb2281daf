/*
 * Each enabling shows the overlay and queues two delayed calls: the first switches the layout
 * group on, the later one hides the overlay. Disabling switches the group off again, so the next
 * enabling goes through the same sequence.
 */
#include "puzzle/components/EnableVerticalLayoutGroup.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/VerticalLayoutGroup.h"

void EnableVerticalLayoutGroup::OnEnabled() {
    // Looked up on every enabling, not per frame: the overlay is a scene object of its own.
    std::vector<GameObject*> tagged = Engine::Current()->FindWithTag(OVERLAY_TAG);
    // The first tagged object wins. With none, SetOverlayVisible does nothing, but the layout is
    // still switched on below.
    overlay = tagged.empty() ? nullptr : tagged.front();
    if (!overlay) Log::Error(Object()->Path(), ": no object tagged \"", OVERLAY_TAG, "\"");
    SetOverlayVisible(true);
    Invoke(
        [this] {
            if (auto* group = GetComponent<VerticalLayoutGroup>()) group->SetEnabled(true);
        },
        0);
    Invoke([this] { SetOverlayVisible(false); }, OVERLAY_SECONDS);
}

void EnableVerticalLayoutGroup::OnDisabled() {
    if (auto* group = GetComponent<VerticalLayoutGroup>()) group->SetEnabled(false);
}

void EnableVerticalLayoutGroup::SetOverlayVisible(bool visible) {
    if (!overlay) return;
    if (auto* image = overlay->GetComponent<Image>()) image->SetEnabled(visible);
}

DECLARE_COMPONENT(EnableVerticalLayoutGroup) {
    t.Base<Component>();
}
