/*
 * Shows toasts and interstitial advertisements by installing its own callbacks in the platform's
 * services. Creation starts the music, hides both panels and installs the callbacks; start-up
 * launches the configuration's routines; destruction clears the callbacks again. A toast goes
 * through fade-in, a timed fade-out and deactivation, and the id of the pending hide task is the
 * state that successive toasts share. Closing the house advertisement asks for the next one to be
 * loaded.
 */
#include "app/AppServices.h"

#include "monetization/GameConfig.h"
#include "monetization/Interstitials.h"
#include "monetization/MInterstitialAd.h"
#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"
#include "platform/services/Toasts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

namespace {
constexpr float TOAST_FADE = 0.2f;
}

void AppServices::OnCreated() {
    instance = this;
    Audio::PlayMusic(music);  // plays only while music is on
    if (toast) toast->Object()->SetActive(false);
    if (houseAd) houseAd->SetActive(false);
    // The callbacks are kept outside this object, so they hold a handle and test it before use
    // instead of capturing a bare this.
    Handle<AppServices> self = this;
    Toasts::SetPresenter([self](const std::string& text, float seconds) {
        if (self) self->ShowToast(text, seconds);
    });
    if (DemoInterstitialProvider* demo = Interstitials::Demo()) {
        // Set before Load, so the presenter is already in place whenever the advertisement
        // arrives.
        demo->present = [self] {
            if (self) self->ShowHouseAd();
        };
        demo->Load();  // the first advertisement is on its way from the start
    }
}

void AppServices::OnStart() {
    if (GameConfig* config = GetComponent<GameConfig>()) {
        config->StartRoutine(config->GetCountryCode());
        config->StartRoutine(config->GetJson());
    }
}

void AppServices::OnDestroyed() {
    Toasts::SetPresenter(nullptr);
    if (DemoInterstitialProvider* demo = Interstitials::Demo()) demo->present = nullptr;
}

void AppServices::ShowToast(const std::string& text, float seconds) {
    if (!toast) return;
    if (toastText) toastText->SetText(text);
    toast->Object()->SetActive(true);
    toast->alpha = 0;
    DoFade(toast.Get(), 1, TOAST_FADE);
    // A new toast takes over the same panel, so the earlier hide must be cancelled. With two
    // 3-second toasts at 0 s and 2 s, the first hide would otherwise fade the second toast after
    // only one second.
    CancelInvoke(toastHide);
    Handle<CanvasGroup> panel = toast;
    // The wait starts now and includes the fade-in, while the fade-out comes after it: a 2-second
    // toast is gone after about 2.2 seconds.
    toastHide = Invoke(
        [panel] {
            if (panel)
                DoFade(panel.Get(), 0, TOAST_FADE).OnComplete([panel] {
                    if (panel) panel->Object()->SetActive(false);
                });
        },
        seconds);
}

void AppServices::ShowHouseAd() {
    // The pictured games once their list and a picture are in; until then our own card.
    if (MInterstitialAd::IsLoaded())
        MInterstitialAd::Show();
    else if (houseAd)
        houseAd->SetActive(true);
}

void AppServices::CloseHouseAd() {
    if (houseAd) houseAd->SetActive(false);
    Interstitials::Load();  // the next one, for the next break
}

DECLARE_COMPONENT(AppServices) {
    t.Base<Component>();
    t.Field("music", &AppServices::music);
    t.Field("toast", &AppServices::toast);
    t.Field("toastText", &AppServices::toastText);
    t.Field("houseAd", &AppServices::houseAd);
    t.Static("instance", &AppServices::instance);
    t.Method("ShowToast", &AppServices::ShowToast);
    t.Method("ShowHouseAd", &AppServices::ShowHouseAd);
    t.Method("CloseHouseAd", &AppServices::CloseHouseAd);
}
