// The rewarded videos' side of the video advertising network. All of its state is static and so
// shared by the whole run; the component itself lives once, on the app-wide services object, where
// it initialises the network before the first rewarded-video button can be pressed.
//
// Network: not initialised (loads are dropped) -> initialised (a video is asked for at once) ->
// ready (the network said so) -> playing -> finished (the reward, and the interstitial gate).
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

class VideoNetwork;

class VideoAdController : public Component {
public:
    static inline bool rewardedPlayable = false;
    static inline std::function<void()> RewardedCompleted;  // set by the button that started the video
    static inline std::string appID;       // the game's application identifier with the network
    static inline std::string rewardedID;  // the rewarded placement
    static inline bool adInited = false;

    void OnStart() override;
    void OnDestroyed() override;

    static void OnInitialized();
    static void LoadRewardedAd();
    static void OnAdPlayable(const std::string& placementID, bool adPlayable);
    static void PlayRewardedAd();
    static void OnAdFinished(const std::string& placementID, const std::string& result);

    // The network in use: the desktop demo one unless another was set.
    static VideoNetwork& Network();
    // Forgets everything heard from the network (a fresh run of the tests).
    static void Reset();

private:
    VideoNetwork* subscribed = nullptr;
    int initialisedListener = 0, playableListener = 0, finishedListener = 0, pauseListener = 0;
};
