#include "puzzle/components/UIDragManager.h"

#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/components/PuzzleInput.h"

// The mouse position (the primary pointer), not the event's finger: a second finger on the screen
// never drags the element.
void UIDragManager::OnBeginDrag(const PointerEventData&) {
    if (std::optional<Vec3> pointer = PuzzleInput::WorldPoint(Input::MousePosition()))
        delta = Object()->Position() - *pointer;
}

void UIDragManager::OnDrag(const PointerEventData&) {
    if (!PuzzleHost::Interactable()) return;
    if (std::optional<Vec3> pointer = PuzzleInput::WorldPoint(Input::MousePosition()))
        Object()->SetPosition(*pointer + delta);
}

void UIDragManager::OnEndDrag(const PointerEventData&) {
    if (PuzzleHost::Interactable()) onEndDrag.Invoke();
}

DECLARE_COMPONENT(UIDragManager) {
    t.Base<Component>();
    t.Field("delta", &UIDragManager::delta);
    t.Field("onEndDrag", &UIDragManager::onEndDrag);
}
