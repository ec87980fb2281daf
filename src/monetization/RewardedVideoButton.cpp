#include "monetization/RewardedVideoButton.h"

#include "platform/core/Registry.h"
#include "platform/services/Analytics.h"
#include "platform/services/Toasts.h"
#include "platform/ui/Button.h"

void RewardedVideoButton::OnClick() {
    Toasts::Show("Ad is not available at the moment", TOAST_SECONDS);
    Analytics::Send("AdNotAvailable");
    Button::PlayButtonSound();
}

void RewardedVideoButton::AdCompleted() {
    onRewarded.Invoke();
}

DECLARE_COMPONENT(RewardedVideoButton) {
    t.Base<Component>();
    t.Field("onRewarded", &RewardedVideoButton::onRewarded);
    t.Method("OnClick", &RewardedVideoButton::OnClick);
    t.Method("AdCompleted", &RewardedVideoButton::AdCompleted);
}
