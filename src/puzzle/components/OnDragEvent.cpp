/*
 * The press stores its world point, and each drag callback measures from it until `dragged` is
 * set; from then on distance no longer matters. The press is stored even while input is paused, so
 * a drag that outlasts the pause is still measured from its true start.
 */
#include "puzzle/components/OnDragEvent.h"

#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/components/PuzzleInput.h"

void OnDragEvent::OnPointerPressed() {
    if (std::optional<Vec3> pointer = PuzzleInput::WorldPoint(Input::MousePosition()))
        beginPosition = *pointer;
}

void OnDragEvent::OnPointerDragged() {
    if (!PuzzleHost::Interactable()) return;
    std::optional<Vec3> p = PuzzleInput::WorldPoint(Input::MousePosition());
    if (!p) return;
    if (!dragged) {
        // Exactly minDrag is not yet a drag. Once past it, this same call goes on to raise
        // onMouseDrag too.
        if (Vec3::Distance(*p, beginPosition) <= minDrag) return;
        onBeginDrag.Invoke();
        dragged = true;
    }
    onMouseDrag.Invoke();
}

DECLARE_COMPONENT(OnDragEvent) {
    t.Base<Component>();
    t.Field("minDrag", &OnDragEvent::minDrag);
    t.Field("onBeginDrag", &OnDragEvent::onBeginDrag);
    t.Field("onMouseDrag", &OnDragEvent::onMouseDrag);
    t.Field("beginPosition", &OnDragEvent::beginPosition);
    t.Field("dragged", &OnDragEvent::dragged);
}
