/*
 * Trades keys for a level skip and keeps the two offers in step with the key balance. Show opens
 * the panel and starts a repeating IUpdate, which swaps the buttons when the balance crosses the
 * price. OnSkipClick takes the payment, moves the progress on by one level and reloads the scene.
 */
#include "puzzle/SkipDialog.h"

#include "app/SceneFlow.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "puzzle/DialogPopIn.h"
#include "puzzle/GameController.h"
#include "puzzle/Progress.h"

namespace {
// Without a GameController the balance counts as zero, so the dialog shows the video offer.
int Balance() {
    return GameController::instance ? GameController::instance->NumKeys() : 0;
}
}  // namespace

void SkipDialog::Show() {
    Object()->SetActive(true);
    SetActiveIfSet(blockClick, true);
    DialogPopIn::Play(content.Get());
    // The earlier refresh is cancelled before a new one starts, so opening the dialog again does
    // not leave two repeating. The direct IUpdate call sets the buttons at once; the first repeat
    // comes only after 0.2 s.
    CancelInvoke(refresh);
    IUpdate();
    refresh = InvokeRepeating([this] { IUpdate(); }, REFRESH_SECONDS, REFRESH_SECONDS);
}

void SkipDialog::IUpdate() {
    int keys = Balance();
    // The two tests are exact opposites: with 1 key only the video is offered, with 2 only the
    // skip.
    SetActiveIfSet(watchAdButton, keys < SKIP_PRICE);
    SetActiveIfSet(skipButton, keys >= SKIP_PRICE);
}

void SkipDialog::OnSkipClick() {
    {
        // The keys paid and the level they bought are stored together: a crash in between must not
        // keep the payment without the skip.
        StoreBatch together;
        if (GameController::instance) GameController::instance->SetNumKeys(Balance() - SKIP_PRICE);
        int next = Progress::CurrentLevel() + 1;
        Progress::SetCurrentLevel(next);
        Progress::SetUnlockedLevel(next);  // offered only on the furthest level, so this raises it by one
    }
    Button::PlayButtonSound();
    Audio::PlayEffect("key", 1);
    CancelInvoke(refresh);
    SceneFlow::Reload();
}

void SkipDialog::Hide() {
    Object()->SetActive(false);
    SetActiveIfSet(blockClick, false);
    Button::PlayButtonSound();
}

DECLARE_COMPONENT(SkipDialog) {
    t.Base<Component>();
    t.Field("content", &SkipDialog::content);
    t.Field("watchAdButton", &SkipDialog::watchAdButton);
    t.Field("skipButton", &SkipDialog::skipButton);
    t.Field("blockClick", &SkipDialog::blockClick);
    t.Method("Show", &SkipDialog::Show);
    t.Method("IUpdate", &SkipDialog::IUpdate);
    t.Method("Hide", &SkipDialog::Hide);
    t.Method("OnSkipClick", &SkipDialog::OnSkipClick);
}
