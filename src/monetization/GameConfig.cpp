#include "monetization/GameConfig.h"

#include "platform/core/Registry.h"

DECLARE_RECORD(AdUnitIds) {
    t.Field("androidBanner", &AdUnitIds::androidBanner);
    t.Field("iosBanner", &AdUnitIds::iosBanner);
    t.Field("androidInterstitial", &AdUnitIds::androidInterstitial);
    t.Field("iosInterstitial", &AdUnitIds::iosInterstitial);
    t.Field("androidRewarded", &AdUnitIds::androidRewarded);
    t.Field("iosRewarded", &AdUnitIds::iosRewarded);
}

DECLARE_COMPONENT(GameConfig) {
    t.Base<Component>();
    t.Field("url", &GameConfig::url);
    t.Field("adUnitIds", &GameConfig::adUnitIds);
    t.Field("adPeriod", &GameConfig::adPeriod);
    t.Field("rewardedVideoPeriod", &GameConfig::rewardedVideoPeriod);
    t.Field("rewardedVideoAmount", &GameConfig::rewardedVideoAmount);
    t.Field("androidPackageID", &GameConfig::androidPackageID);
    t.Field("iosAppID", &GameConfig::iosAppID);
    t.Field("windowAppID", &GameConfig::windowAppID);
    t.Static("instance", &GameConfig::instance);
}
