// Full-screen advertisements at breaks in play. The game asks the advertisement service two things:
// show one if it is loaded and ready (answering whether it did), and begin loading the next. On the
// desktop a demo provider stands in for a real network: it shows our own house advertisement, and
// the automation driver's `ads` command decides whether one is ready.
#pragma once

#include <functional>
#include <memory>

#include "platform/time/Scheduler.h"

// The time gate closed by every full-screen advertisement shown, and by a watched video.
inline constexpr const char* SHOW_ADS_GATE = "show_ads";

class InterstitialProvider {
public:
    virtual ~InterstitialProvider() = default;
    virtual bool IsReady() const = 0;
    virtual bool ShowIfReady() = 0;
    virtual void Load() = 0;
};

// Loads take LOAD_SECONDS of game time and always fill, unless told there is nothing to show. A
// pending load is a delayed task the provider owns: destroying the provider cancels it.
class DemoInterstitialProvider : public InterstitialProvider {
public:
    static constexpr float LOAD_SECONDS = 2;

    DemoInterstitialProvider() = default;
    ~DemoInterstitialProvider() override;
    DemoInterstitialProvider(const DemoInterstitialProvider&) = delete;
    DemoInterstitialProvider& operator=(const DemoInterstitialProvider&) = delete;

    bool IsReady() const override { return ready; }
    bool ShowIfReady() override;
    void Load() override;

    // The driver's steering: "ready" makes one ready now, "none" drops it and lets loads fail.
    void SetReady(bool isReady);
    int LoadsRequested() const { return loads; }
    int Shown() const { return shown; }
    // Puts the house advertisement on screen; set by the app-wide services object.
    std::function<void()> present;

private:
    bool ready = false;
    bool fill = true;
    TaskId pendingLoad = 0;  // the load under way, 0 when none is
    int loads = 0;
    int shown = 0;
};

class Interstitials {
public:
    static InterstitialProvider& Provider();
    static void SetProvider(std::unique_ptr<InterstitialProvider> provider);
    // The demo provider when it is the one in use, else null.
    static DemoInterstitialProvider* Demo();

    static bool ShowIfReady() { return Provider().ShowIfReady(); }
    static void Load() { Provider().Load(); }
    // At a break in play: only when the "show_ads" gate is open for the configured period; shows a
    // ready one (and closes the gate) or, when none is ready, starts loading one for next time.
    static void RequestGated();
    // Shows one if ready, ignoring the gate (the home screen's start-up advertisement); closes the
    // gate when it showed one. Answers whether it did.
    static bool ShowNow();
};
