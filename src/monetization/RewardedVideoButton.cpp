/*
 * Offers a rewarded video behind a time gate and pays when it completes. A press first installs
 * the completion callback, then checks the gate and tries to play. The reward comes later through
 * that callback, not from the press.
 */
#include "monetization/RewardedVideoButton.h"

#include "monetization/GameConfig.h"
#include "monetization/VideoAdController.h"
#include "platform/core/Registry.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameSettings.h"
#include "platform/services/TimeGate.h"
#include "platform/services/Toasts.h"
#include "platform/ui/Button.h"

void RewardedVideoButton::OnClick() {
    // The button may be gone by the time the video ends (its scene left): then nothing is paid here.
    Handle<RewardedVideoButton> self = this;
    // There is one callback for all buttons, so the last one pressed receives the completion. It
    // is set before playing so that it is in place when the video ends.
    VideoAdController::RewardedCompleted = [self] {
        if (self) self->AdCompleted();
    };
    // A closed gate skips this whole branch: the press only plays its sound, with no message and
    // no load.
    if (IsActionAvailable() && !ShowVideoAd()) {
        VideoAdController::LoadRewardedAd();
        Toasts::Show("Ad is not available at the moment", TOAST_SECONDS);
        Analytics::Send("AdNotAvailable");
    }
    Button::PlayButtonSound();
}

bool RewardedVideoButton::IsActionAvailable() const {
    int period = GameConfig::instance ? GameConfig::instance->rewardedVideoPeriod : 0;
    return TimeGate::Available(ACTION_NAME, period);
}

bool RewardedVideoButton::ShowVideoAd() {
    if (!VideoAdController::rewardedPlayable) return false;
    VideoAdController::PlayRewardedAd();
    Analytics::Send("Rewarded_Show", {{"network", GameSettings::Get("videoNetworkName")}});
    return true;
}

void RewardedVideoButton::AdCompleted() {
    onRewarded.Invoke();
    // Recorded on completion and not when the video starts, so the waiting period runs from the
    // reward.
    TimeGate::Record(ACTION_NAME);
}

DECLARE_COMPONENT(RewardedVideoButton) {
    t.Base<Component>();
    t.Field("onRewarded", &RewardedVideoButton::onRewarded);
    t.Method("OnClick", &RewardedVideoButton::OnClick);
    t.Method("AdCompleted", &RewardedVideoButton::AdCompleted);
}
