/*
 * Opens and closes the tip panel, and chooses between the tip and the video offer once per Show,
 * from the GameController's key count and hint flag.
 */
#include "puzzle/TipDialog.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "puzzle/DialogPopIn.h"
#include "puzzle/GameController.h"

void TipDialog::Show() {
    Object()->SetActive(true);
    SetActiveIfSet(blockClick, true);
    DialogPopIn::Play(content.Get());
    GameController* game = GameController::instance.Get();
    // Without a controller the tip counts as unavailable. With 0 keys it still shows if usedHint
    // is set. The two objects below get opposite states.
    bool available = game && (game->NumKeys() > 0 || game->usedHint);
    SetActiveIfSet(messageObj, available);
    SetActiveIfSet(watchAdVideo, !available);
}

void TipDialog::Hide() {
    Object()->SetActive(false);
    SetActiveIfSet(blockClick, false);
    Button::PlayButtonSound();
}

DECLARE_COMPONENT(TipDialog) {
    t.Base<Component>();
    t.Field("content", &TipDialog::content);
    t.Field("watchAdVideo", &TipDialog::watchAdVideo);
    t.Field("messageObj", &TipDialog::messageObj);
    t.Field("blockClick", &TipDialog::blockClick);
    t.Method("Show", &TipDialog::Show);
    t.Method("Hide", &TipDialog::Hide);
}
