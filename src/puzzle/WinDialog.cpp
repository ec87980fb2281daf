/*
 * Presents the solved level and carries the player onward. Show animates the panel and, if there
 * is one, the banner. OnNextClick stores the new progress before it asks for the reload.
 */
#include "puzzle/WinDialog.h"

#include "app/SceneFlow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/store/Store.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/DialogPopIn.h"
#include "puzzle/Progress.h"

void WinDialog::Show() {
    Object()->SetActive(true);
    DialogPopIn::Play(content.Get());
    RectTransform* banner = bravo ? RectTransform::Of(bravo.Get()) : nullptr;
    if (!banner) return;
    // The banner is put 700 pixels below its resting place first, because the tween runs from
    // where it stands; a second opening therefore slides it again.
    banner->SetAnchoredPosition({0, -BANNER_RISE});
    DoAnchorPos(banner, {0, 0}, BANNER_SECONDS);
}

void WinDialog::OnNextClick() {
    {
        StoreBatch together;  // the next level and its unlocking land together
        // On level 3 with 3 unlocked, both values become 4. Replaying level 3 with 8 unlocked
        // makes 4 the current level and leaves 8 as it is.
        int next = Progress::CurrentLevel() + 1;
        Progress::SetCurrentLevel(next);
        // Finishing an old level again from the selector never lowers the unlocked level.
        if (Progress::UnlockedLevel() < next) Progress::SetUnlockedLevel(next);
    }
    SceneFlow::Reload();
    Button::PlayButtonSound();
}

void WinDialog::Hide() {
    Object()->SetActive(false);
    Button::PlayButtonSound();
}

DECLARE_COMPONENT(WinDialog) {
    t.Base<Component>();
    t.Field("content", &WinDialog::content);
    t.Field("bravo", &WinDialog::bravo);
    t.Method("Show", &WinDialog::Show);
    t.Method("OnNextClick", &WinDialog::OnNextClick);
    t.Method("Hide", &WinDialog::Hide);
}
