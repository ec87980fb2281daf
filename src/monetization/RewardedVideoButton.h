// A button that offers a video for a reward; the scene binds the reward to `onRewarded` (the
// puzzle mode's free key). No video network is built into the game yet, so a press always finds
// no video ready: it says so with a toast and reports it, and the reward is never paid for nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class RewardedVideoButton : public Component {
public:
    static constexpr const char* ACTION_NAME = "rewarded_video";
    static constexpr float TOAST_SECONDS = 1.5f;

    Event<> onRewarded;

    void OnClick();
    // The video was watched to its end: pay the reward.
    void AdCompleted();
};
