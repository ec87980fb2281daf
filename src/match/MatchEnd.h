// The end screen, reached by the final kill or by a vote: victory or defeat with its light back and
// the human's figure, the rating prompt behind its gate (or an interstitial at the break), and the
// replay and quit buttons.
#pragma once

#include "platform/core/Component.h"

class AGameController;
class Image;
class PlayerPreview;

class MatchEnd : public Component {
public:
    static constexpr int ASK_RATE_AI_LEFT = 3;
    static constexpr int ASK_RATE_PERIOD = 10800;  // seconds

    Handle<GameObject> endScreen, victory, defeat;
    Handle<Image> endOverlay;
    Handle<GameObject> victoryLightBack, defeatLightBack;
    Handle<Image> defeatPlayerImage;
    Handle<PlayerPreview> victoryPlayerPreview;
    Handle<GameObject> rateDialog;  // the rating dialog's object

    void EndGame(bool isVictory);
    void OnReplayClick();
    void OnQuitClick();
    void ShowRateDialog();

private:
    AGameController* Game() const;
};
