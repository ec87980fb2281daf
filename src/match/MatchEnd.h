// The end screen, reached by the final kill or by a vote: victory or defeat with its light back and
// the human's figure, the rating prompt behind its gate (or an interstitial at the break), and the
// replay and quit buttons.
#pragma once

#include <string>

#include "platform/core/Component.h"

class AGameController;
class Image;
class PlayerPreview;
class RateDialog;

class MatchEnd : public Component {
public:
    static constexpr const char* ASK_RATE_GATE = "ask_rate";
    static constexpr float OVERLAY_FADE_SECONDS = 1;
    static constexpr float LIGHT_BACK_SCALE_X = 6;
    static constexpr float LIGHT_BACK_SECONDS = 1.5f;
    static constexpr float INTERSTITIAL_AFTER = 0.8f;
    static constexpr const char* VICTORY_SOUND = "victory";
    static constexpr const char* DEFEAT_SOUND = "defeat";

    Handle<GameObject> endScreen, victory, defeat;
    Handle<Image> endOverlay;
    Handle<GameObject> victoryLightBack, defeatLightBack;
    Handle<Image> defeatPlayerImage;
    Handle<PlayerPreview> victoryPlayerPreview;
    Handle<RateDialog> rateDialog;

    void EndGame(bool isVictory);
    void OnReplayClick();
    void OnQuitClick();
    void ShowRateDialog();

    // Whether the end screen may ask for a rating now, with this many crew members alive: never
    // once rated, never with more than Const::ASK_RATE_AI_LEFT alive, and at most once per
    // Const::ASK_RATE_PERIOD.
    static bool MayAskForRating(int livingCrew);

private:
    void ShowTheHuman();
    void AskForRatingOrBreak();
    AGameController* Game() const;
};
