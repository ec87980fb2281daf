// The desktop's video network: our own full-screen video screen (DemoVideoScreen, on the app-wide
// services object) with a countdown and a close button. It reports like a real network: initialised
// a moment after it is asked, a video playable LOAD_SECONDS of game time after a load, and a
// finished video when the screen closes, early or not. The automation driver's `ads` command
// decides whether loads fill.
#pragma once

#include <functional>
#include <string>

#include "platform/services/VideoNetwork.h"
#include "platform/time/Scheduler.h"

class DemoVideoNetwork : public VideoNetwork {
public:
    static constexpr float LOAD_SECONDS = 1;

    DemoVideoNetwork() = default;
    ~DemoVideoNetwork() override;
    DemoVideoNetwork(const DemoVideoNetwork&) = delete;
    DemoVideoNetwork& operator=(const DemoVideoNetwork&) = delete;

    std::string Name() const override;
    void Initialise(const std::string& appId) override;
    void Load(const std::string& placement) override;
    void Play(const std::string& placement) override;
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }

    // The screen closed the video; `result` is "completed" or "skipped".
    void Finish(const std::string& result);
    // The driver's steering: "ready" fills the last load at once and every later one, "none" drops
    // a ready video and lets loads fail.
    void SetReady(bool isReady);

    bool IsInitialised() const { return initialised; }
    bool IsReady() const { return !readyPlacement.empty(); }
    bool IsPlaying() const { return !playing.empty(); }
    bool IsPaused() const { return paused; }
    int LoadsRequested() const { return loads; }
    int Played() const { return played; }

    // Puts the video screen up; set by the screen.
    std::function<void()> present;

private:
    void Cancel(TaskId& task);

    bool initialised = false;
    bool fill = true;
    bool paused = false;
    std::string lastLoad;        // the placement asked for last
    std::string readyPlacement;  // the placement with a video ready, "" when none
    std::string playing;         // the placement on screen, "" when none
    TaskId pendingInit = 0, pendingLoad = 0;
    int loads = 0, played = 0;
};
