// The game's advertising and store configuration, set on the scene: the periods of the advertisement
// time gates, the advertising unit identifiers and the store identifiers. It also runs the two web
// fetches: the country lookup, which stores the player's country code, and the remote
// configuration (fetched and checked, but none of its values is used: the scene's always win).
//
// Both addresses are settings ("countryLookup", "remoteConfig"); a `url` set on the scene replaces
// the remote configuration's.
#pragma once

#include <string>

#include "platform/core/Component.h"

struct AdUnitIds {
    std::string androidBanner, iosBanner, androidInterstitial, iosInterstitial, androidRewarded, iosRewarded;
};

class GameConfig : public Component {
public:
    static constexpr size_t MAX_ANSWER_BYTES = 64 * 1024;

    std::string url;  // the remote configuration file; empty: the "remoteConfig" setting
    AdUnitIds adUnitIds;
    int adPeriod = 0;             // seconds between two interstitials: the "show_ads" gate
    int rewardedVideoPeriod = 0;  // seconds between two rewarded videos: the "rewarded_video" gate
    int rewardedVideoAmount = 0;
    std::string androidPackageID, iosAppID, windowAppID;

    static inline Handle<GameConfig> instance;

    void OnCreated() override { instance = this; }

    // Timed sequences: each sends its request and resumes when the answer is in.
    Routine GetCountryCode();
    Routine GetJson();

    // The country code in a lookup's answer: its "cc" when that is two letters A to Z, else "" with
    // the reason in `problem`.
    static std::string ReadCountryCode(const std::string& answer, std::string& problem);
};
