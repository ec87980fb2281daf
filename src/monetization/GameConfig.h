// The game's advertising and store configuration, set on the scene: the periods of the advertisement
// time gates, the advertising unit identifiers and the store identifiers.
#pragma once

#include <string>

#include "platform/core/Component.h"

struct AdUnitIds {
    std::string androidBanner, iosBanner, androidInterstitial, iosInterstitial, androidRewarded, iosRewarded;
};

class GameConfig : public Component {
public:
    std::string url;  // the remote configuration file
    AdUnitIds adUnitIds;
    int adPeriod = 0;             // seconds between two interstitials: the "show_ads" gate
    int rewardedVideoPeriod = 0;  // seconds between two rewarded videos: the "rewarded_video" gate
    int rewardedVideoAmount = 0;
    std::string androidPackageID, iosAppID, windowAppID;

    static inline Handle<GameConfig> instance;

    void OnCreated() override { instance = this; }
};
