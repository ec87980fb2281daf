// The puzzle scene's controller (scene 3). The scene is loaded afresh for every level: before the
// first frame the controller reads the stored current level, fills the question label and the tip
// and explanation of its dialogs with the level's texts, fills the captions, shows the key balance
// and creates the level's content from its template ("levels/001" for level 1). Then it waits for a
// level script or a feedback component to report the right answer through OnComplete.
//
// It owns the key balance (every change is stored and flushed at once), the handlers of the
// screen's permanent buttons and the two flags every puzzle component reads: `interactable` (input
// accepted) and `completed` (solved). Moving to another level always stores a new current level and
// reloads the scene. The side menu, the level selector and the other-games screen are its part
// PuzzleScreens; their fields are reachable here by the same names.
#pragma once

#include <string>
#include <vector>

#include "app/BaseController.h"
#include "platform/core/Math.h"
#include "puzzle/LangConfig.h"
#include "puzzle/PuzzleHost.h"

class Label;
class LanguageItem;
class PuzzleScreens;
class SkipDialog;
class TipDialog;
class WinDialog;

class GameController : public BaseController, public PuzzleHost {
public:
    static constexpr int TOTAL_LEVELS = 100;
    static constexpr float WIN_DIALOG_DELAY = 1.5f;  // seconds from the right answer to the dialog
    static constexpr float FREE_KEY_TOAST_SECONDS = 1.5f;
    static constexpr const char* SEQUEL_STORE_ID_SETTING = "sequelStoreId";
    static inline Handle<GameController> instance;

    // --- run-time state ---
    bool completed = false;
    bool interactable = true;
    bool usedHint = false;
    int32_t level = 0;
    int32_t numKeys = 0;
    Vec3 questionTextPosition;

    // --- set in the scene ---
    std::vector<std::string> levels;  // level templates, level 1 first
    std::string ripple;               // the tap ripple's template
    Handle<WinDialog> winDialog;
    Handle<TipDialog> tipDialog;
    Handle<SkipDialog> skipDialog;
    std::string levelInfoKeyText;  // the level key list: line n is level n's text key
    std::string langKeysText;      // the language menu's caption keys
    Handle<Label> comingText;
    Handle<Label> questionText;
    Handle<Label> winMessageText;
    Handle<Label> hintMessageText;
    Handle<Label> levelText;  // its text is the pattern: "{0}" becomes the level number
    Handle<Label> keyBalanceText;
    Handle<Label> languageTitleText;
    Handle<Label> musicText;
    Handle<Label> soundText;
    Handle<Label> rateText;
    Handle<Label> winTitleText;
    Handle<Label> skipTitleText;
    Handle<Label> skipMessageText;
    Handle<Label> skipGetTipText;
    Handle<Label> tipTitleText;
    Handle<Label> tipGetTipText;
    Handle<Label> onDeadTipText;
    Handle<Label> onDeadContinueText;
    Handle<GameObject> onDead;  // the out-of-lives panel, shown by levels that count lives
    Handle<GameObject> part2;   // the sequel's button, shown after the last level
    LangConfigs langConfigs;
    std::vector<Handle<LanguageItem>> langItems;
    std::vector<int> languages;
    bool notInstantiateLevel = false;  // the scene holds its level already; `level` is set in it
    Handle<PuzzleScreens> screens;

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    // --- for levels and components ---
    bool IsCompleted() const override { return completed; }
    bool IsInteractable() const override { return interactable; }
    void OnComplete() override;
    int NumKeys() const { return numKeys; }
    void SetNumKeys(int value);
    void UpdateKeyBalance();
    void ResetLevel();
    bool IsComingSoon() const;

    // --- the screen's buttons ---
    void OnReplayClick();
    void OnSkipClick();
    void OnTipClick();
    void OnRateClick();
    void OnRewardedVideo();
    void ShowMenuScreen();
    void HideMenuScreen();
    void ShowPromoScreen();
    void HidePromoScreen();
    void PlayOtherGamesClick();
    void PlayPart2();
    void CloseGame();
    void ShowLevelSelector();
    void HideLevelSelector();
    void OnLanguageSelected();

private:
    void SetUpLevel();
    void ShowLevelTexts();
    void ShowComingSoon();
    void FillCaptions();
    void CreateLevel();
    void MakeRipple();
    void ShowWinDialog();
};
