/*
 * Connects the game to whichever video network is current. Starting the component reads the two
 * ids, subscribes to the network's events and only then initialises it. The initialised event asks
 * for a load, playable events keep the ready flag current, and a finished event runs the stored
 * callback and then records the gate. The handlers are static and share static state; the instance
 * holds only what it needs to unsubscribe.
 */
#include "monetization/VideoAdController.h"

#include "monetization/DemoVideoNetwork.h"
#include "monetization/Interstitials.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/services/GameSettings.h"
#include "platform/services/TimeGate.h"
#include "platform/services/VideoNetwork.h"

VideoNetwork& VideoAdController::Network() {
    // Installs the demo network on first use, and keeps one that was set earlier.
    if (!VideoNetwork::Current()) VideoNetwork::Set(std::make_unique<DemoVideoNetwork>());
    return *VideoNetwork::Current();
}

void VideoAdController::Reset() {
    // The ids and the subscriptions are left as they are.
    rewardedPlayable = false;
    RewardedCompleted = nullptr;
    adInited = false;
}

void VideoAdController::OnStart() {
    appID = GameSettings::Get("videoAppId");
    rewardedID = GameSettings::Get("videoRewardedId");
    VideoNetwork& network = Network();
    subscribed = &network;
    // Listening starts before Initialise, so a network that reports from inside that call is still
    // heard.
    initialisedListener = network.onInitialised.AddListener([] { OnInitialized(); });
    playableListener = network.onPlayable.AddListener(
        [](const std::string& placement, bool playable) { OnAdPlayable(placement, playable); });
    finishedListener = network.onFinished.AddListener(
        [](const std::string& placement, const std::string& result) { OnAdFinished(placement, result); });
    // Looks the network up at each pause, so one set after OnStart is paused and resumed too.
    pauseListener = Input::onApplicationPause.AddListener([](bool paused) {
        if (paused)
            Network().Pause();
        else
            Network().Resume();
    });
    network.Initialise(appID);
}

void VideoAdController::OnDestroyed() {
    Input::onApplicationPause.RemoveListener(pauseListener);
    // Only the network these listeners went to: a network set since then never heard of them.
    if (subscribed && subscribed == VideoNetwork::Current()) {
        subscribed->onInitialised.RemoveListener(initialisedListener);
        subscribed->onPlayable.RemoveListener(playableListener);
        subscribed->onFinished.RemoveListener(finishedListener);
    }
    subscribed = nullptr;
}

void VideoAdController::OnInitialized() {
    // Must come before the load, which LoadRewardedAd drops while this flag is false.
    adInited = true;
    LoadRewardedAd();
}

void VideoAdController::LoadRewardedAd() {
    if (adInited) Network().Load(rewardedID);
}

void VideoAdController::OnAdPlayable(const std::string& placementID, bool adPlayable) {
    if (placementID == rewardedID) rewardedPlayable = adPlayable;
}

void VideoAdController::PlayRewardedAd() {
    Network().Play(rewardedID);
}

void VideoAdController::OnAdFinished(const std::string& placementID, const std::string& result) {
    // How the video ended is not looked at: one closed early still pays.
    Log::Info("rewarded video ", placementID, " finished (", result, ")");
    if (RewardedCompleted) RewardedCompleted();
    TimeGate::Record(SHOW_ADS_GATE);
}

DECLARE_COMPONENT(VideoAdController) {
    t.Base<Component>();
    t.Static("rewardedPlayable", &VideoAdController::rewardedPlayable);
    t.Static("appID", &VideoAdController::appID);
    t.Static("rewardedID", &VideoAdController::rewardedID);
    t.Static("adInited", &VideoAdController::adInited);
}
