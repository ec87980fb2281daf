#include "puzzle/RightAnswerWhenClick.h"

#include "platform/core/Registry.h"
#include "puzzle/FeedbackIcons.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/TapTest.h"

void RightAnswerWhenClick::OnPointerPressed() {
    beginPosition = TapTest::PressPosition();
}

// No test of the solved flag: a solved level no longer accepts input, so the gate covers it.
void RightAnswerWhenClick::OnPointerClicked() {
    if (!PuzzleHost::Interactable()) return;
    if (!TapTest::IsTap(beginPosition, TapTest::ReleasePosition(), TAP_LIMIT_PIXELS)) return;
    FeedbackIcons::CreateRight(Object()->Position());
    PuzzleHost::Complete();
}

DECLARE_COMPONENT(RightAnswerWhenClick) {
    t.Base<Component>();
    t.Field("beginPosition", &RightAnswerWhenClick::beginPosition);
}
