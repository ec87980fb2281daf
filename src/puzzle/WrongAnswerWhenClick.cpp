/*
 * Remembers where the press began and, at the click, shows the wrong icon if the pointer barely
 * moved.
 */
#include "puzzle/WrongAnswerWhenClick.h"

#include "platform/core/Registry.h"
#include "puzzle/FeedbackIcons.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/TapTest.h"

void WrongAnswerWhenClick::OnPointerPressed() {
    beginPosition = TapTest::PressPosition();
}

void WrongAnswerWhenClick::OnPointerClicked() {
    if (!PuzzleHost::Interactable()) return;
    // A move of 12 pixels is still a tap here, while RightAnswerWhenClick would take it as a drag.
    if (!TapTest::IsTap(beginPosition, TapTest::ReleasePosition(), TAP_LIMIT_PIXELS)) return;
    FeedbackIcons::CreateWrong(Object()->Position());
}

DECLARE_COMPONENT(WrongAnswerWhenClick) {
    t.Base<Component>();
    t.Field("beginPosition", &WrongAnswerWhenClick::beginPosition);
}
