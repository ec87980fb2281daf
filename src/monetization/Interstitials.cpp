/*
 * Holds the single interstitial provider, created as the demo one on first use, and ties its shows
 * to a time gate. A provider answers at once whether it showed something, and the gate is recorded
 * only on a yes. In the demo provider a load is a scheduled task that sets `ready`, and a show
 * uses it up.
 */
#include "monetization/Interstitials.h"

#include "monetization/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/services/TimeGate.h"
#include "platform/time/Scheduler.h"

namespace {
std::unique_ptr<InterstitialProvider> provider;
}  // namespace

bool DemoInterstitialProvider::ShowIfReady() {
    if (!ready) return false;
    ready = false;
    ++shown;
    Log::Info("advertisement: showing the house interstitial");
    if (present) present();
    return true;
}

DemoInterstitialProvider::~DemoInterstitialProvider() {
    if (pendingLoad) Scheduler::Get().Cancel(pendingLoad);
}

void DemoInterstitialProvider::Load() {
    ++loads;
    // A new engine drops every task of the old one, a load under way included: it is lost, not pending.
    if (pendingLoad && !Scheduler::Get().IsPending(pendingLoad)) pendingLoad = 0;
    if (ready || pendingLoad || !fill) return;
    // The task may only run while this provider lives, which the destructor's cancel guarantees.
    pendingLoad = Scheduler::Get().Schedule(
        {},
        [this] {
            // Cleared first, since Load refuses to schedule while it is set. `fill` is read again
            // because SetReady(false) may have come during the wait.
            pendingLoad = 0;
            if (fill) ready = true;
        },
        LOAD_SECONDS);
}

void DemoInterstitialProvider::SetReady(bool isReady) {
    fill = isReady;
    ready = isReady;
}

InterstitialProvider& Interstitials::Provider() {
    if (!provider) provider = std::make_unique<DemoInterstitialProvider>();
    return *provider;
}

void Interstitials::SetProvider(std::unique_ptr<InterstitialProvider> p) {
    provider = std::move(p);
}

DemoInterstitialProvider* Interstitials::Demo() {
    return dynamic_cast<DemoInterstitialProvider*>(&Provider());
}

void Interstitials::RequestGated() {
    int period = GameConfig::instance ? GameConfig::instance->adPeriod : 0;
    if (!TimeGate::Available(SHOW_ADS_GATE, period)) return;
    // A break with nothing ready leaves the gate open, so the next break can show what this one
    // loads.
    if (Provider().ShowIfReady())
        TimeGate::Record(SHOW_ADS_GATE);
    else
        Provider().Load();
}

bool Interstitials::ShowNow() {
    if (!Provider().ShowIfReady()) return false;
    TimeGate::Record(SHOW_ADS_GATE);
    return true;
}
