/*
 * Simulates a video network with scheduled tasks and events. A placement goes from lastLoad to
 * readyPlacement when a load fills, to playing when Play accepts it, and out again in Finish,
 * which then asks for the next one. State is changed before the matching event is raised, so a
 * listener that queries or calls back sees the new state.
 */
#include "monetization/DemoVideoNetwork.h"

#include "platform/core/Log.h"
#include "platform/services/GameSettings.h"

DemoVideoNetwork::~DemoVideoNetwork() {
    Cancel(pendingInit);
    Cancel(pendingLoad);
}

// Zero stands for no task. The id is reset even when the task is no longer pending, so the caller
// can schedule anew.
void DemoVideoNetwork::Cancel(TaskId& task) {
    if (task && Scheduler::Get().IsPending(task)) Scheduler::Get().Cancel(task);
    task = 0;
}

std::string DemoVideoNetwork::Name() const {
    return GameSettings::Get("videoNetworkName");
}

void DemoVideoNetwork::Initialise(const std::string& appId) {
    // A new engine drops every task of the old one: an initialisation under way then is lost.
    if (pendingInit && !Scheduler::Get().IsPending(pendingInit)) pendingInit = 0;
    if (pendingInit) return;
    if (initialised) {
        onInitialised.Invoke();  // a second start of the game's controller hears it again
        return;
    }
    Log::Info("video network: initialising for ", appId);
    pendingInit = Scheduler::Get().Schedule(
        {},
        [this] {
            pendingInit = 0;
            initialised = true;
            onInitialised.Invoke();
        },
        0);
}

void DemoVideoNetwork::Load(const std::string& placement) {
    // Counted and remembered even when no task starts, so SetReady(true) can later fill a request
    // made while loads were failing.
    ++loads;
    lastLoad = placement;
    if (pendingLoad && !Scheduler::Get().IsPending(pendingLoad)) pendingLoad = 0;
    // One load runs at a time: a request made during it starts no second task.
    if (!initialised || !fill || pendingLoad) return;
    if (readyPlacement == placement) {
        onPlayable.Invoke(placement, true);
        return;
    }
    pendingLoad = Scheduler::Get().Schedule(
        {},
        [this, placement] {
            pendingLoad = 0;
            if (!fill) return;
            readyPlacement = placement;
            onPlayable.Invoke(placement, true);
        },
        LOAD_SECONDS);
}

void DemoVideoNetwork::Play(const std::string& placement) {
    if (!playing.empty() || readyPlacement != placement) {
        Log::Warn("video network: no video of \"", placement, "\" is ready to play");
        return;
    }
    readyPlacement.clear();
    playing = placement;
    ++played;
    onPlayable.Invoke(placement, false);
    if (present) present();
}

void DemoVideoNetwork::Finish(const std::string& result) {
    if (playing.empty()) return;
    // Copied first, because playing is cleared before the event and the placement is still needed
    // for the reload.
    std::string placement = playing;
    playing.clear();
    onFinished.Invoke(placement, result);
    Load(placement);  // the next video, as networks do after one has played
}

void DemoVideoNetwork::SetReady(bool isReady) {
    fill = isReady;
    // A load under way would otherwise report later, on top of the state set here.
    Cancel(pendingLoad);
    if (!isReady) {
        if (readyPlacement.empty()) return;
        std::string placement = readyPlacement;
        readyPlacement.clear();
        onPlayable.Invoke(placement, false);
        return;
    }
    // Nothing is filled while a video is on screen; Finish loads the next one.
    if (!initialised || lastLoad.empty() || readyPlacement == lastLoad || !playing.empty()) return;
    readyPlacement = lastLoad;
    onPlayable.Invoke(lastLoad, true);
}
