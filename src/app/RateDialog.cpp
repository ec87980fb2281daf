/*
 * Show activates the root object and starts two independent tweens, the panel's two-stage pop and
 * the overlay's fade from clear. A handle the scene left unset only drops its own part of the
 * animation. Hide, RateGame and PlayButton answer clicks, each ending with the button sound, and
 * the table at the end makes them reachable by name.
 */
#include "app/RateDialog.h"

#include "app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/services/GameSettings.h"
#include "platform/services/WebPages.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// The panel lands a little under full size so the dimmed end screen still frames it.
constexpr float POP_FROM = 0.3f;
constexpr float POP_OVERSHOOT = 0.8f;
constexpr float POP_REST = 0.75f;
constexpr float POP_SECONDS = 0.25f;
constexpr float SETTLE_SECONDS = 0.07f;
constexpr float OVERLAY_ALPHA = 0.25f;
constexpr float OVERLAY_SECONDS = 0.25f;

Vec3 Uniform(float s) {
    return {s, s, s};
}

}  // namespace

void RateDialog::Show() {
    Object()->SetActive(true);
    if (content) {
        Handle<GameObject> panel = content;
        panel->localScale = Uniform(POP_FROM);
        // The panel grows from 0.3 to 0.8 in 0.25 s, then shrinks to 0.75 in 0.07 s, at rest after
        // 0.32 s. The handle is tested again because the panel may be gone when the first tween
        // completes.
        DoScale(panel.Get(), Uniform(POP_OVERSHOOT), POP_SECONDS).SetEase(Ease::OutSine).OnComplete([panel] {
            if (panel) DoScale(panel.Get(), Uniform(POP_REST), SETTLE_SECONDS).SetEase(Ease::OutSine);
        });
    }
    if (overlay) {
        overlay->SetAlpha(0);
        DoFade(overlay.Get(), OVERLAY_ALPHA, OVERLAY_SECONDS);
    }
}

void RateDialog::Hide() {
    Object()->SetActive(false);
    Button::PlayButtonSound();
}

void RateDialog::RateGame() {
    WebPages::OpenStorePage(GameSettings::Get(STORE_ID_SETTING));
    Prefs::SetRated();
    Button::PlayButtonSound();
}

void RateDialog::PlayButton() {
    Button::PlayButtonSound();
}

DECLARE_COMPONENT(RateDialog) {
    t.Base<Component>();
    t.Field("content", &RateDialog::content);
    t.Field("overlay", &RateDialog::overlay);
    t.Method("Show", &RateDialog::Show);
    t.Method("Hide", &RateDialog::Hide);
    t.Method("RateGame", &RateDialog::RateGame);
    t.Method("PlayButton", &RateDialog::PlayButton);
}
