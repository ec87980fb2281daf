// A button that plays a rewarded video; the scene binds the reward to `onRewarded` (the puzzle
// mode's free key). A press plays a ready video when the "rewarded_video" gate is open, and says so
// with a toast when none is ready; while the gate is closed it only clicks. The reward is paid when
// the video has finished, however it ended, and closes the gate for the configured period.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class RewardedVideoButton : public Component {
public:
    static constexpr const char* ACTION_NAME = "rewarded_video";
    static constexpr float TOAST_SECONDS = 1.5f;

    Event<> onRewarded;

    void OnClick();
    // The "rewarded_video" gate is open for the configured period.
    bool IsActionAvailable() const;
    // Plays a video if one is ready; false when none is.
    bool ShowVideoAd();
    // The video has finished: pay the reward.
    void AdCompleted();
};
