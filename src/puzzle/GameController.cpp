/*
 * Drives one puzzle level from loading to its win dialog. OnCreated makes the controller and the
 * texts available to others, then OnStart sets up the labels, key balance and level content. After
 * that, OnUpdate polls input, while level scripts and buttons call in by method. Key changes pass
 * through UpdateKeyBalance, which keeps the field, the store and the label equal. Changing level
 * means storing the new number and reloading the scene, so no code here puts the flags back for a
 * next level.
 */
#include "puzzle/GameController.h"

#include "app/Prefs.h"
#include "app/SceneFlow.h"
#include "monetization/Interstitials.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameSettings.h"
#include "platform/services/Toasts.h"
#include "platform/services/WebPages.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/LanguageItem.h"
#include "puzzle/Localization.h"
#include "puzzle/Progress.h"
#include "puzzle/PuzzleScreens.h"
#include "puzzle/SkipDialog.h"
#include "puzzle/TipDialog.h"
#include "puzzle/WinDialog.h"
#include "puzzle/components/TextCanvas.h"
#include "puzzle/components/Utils.h"

namespace {

constexpr const char* LEVEL_PLACEHOLDER = "{0}";

// A label the scene leaves unset is skipped, so scenes may omit any of them.
void SetLabel(const Handle<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void ShowLabel(const Handle<Label>& label, bool shown) {
    if (label) label->Object()->SetActive(shown);
}

// The level label's scene text with the number in its first placeholder; a pattern without one is
// shown as it stands.
std::string FormatLevel(const std::string& pattern, int level) {
    // With level 7, "Level {0}" becomes "Level 7". Only the first placeholder is replaced.
    std::string text = pattern;
    if (size_t at = text.find(LEVEL_PLACEHOLDER); at != std::string::npos)
        text.replace(at, std::char_traits<char>::length(LEVEL_PLACEHOLDER), std::to_string(level));
    return text;
}

// A blank text must return early, since substr throws when its start is npos. For " ab\r" the
// first kept index is 1 and the last 2, so the length is 2 - 1 + 1 = 2.
std::string Trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

void GameController::OnCreated() {
    BaseController::OnCreated();
    instance = this;
    // Registered here, before OnStart creates the level, so that the level's components can find
    // their host. OnDestroyed takes it out again.
    PuzzleHost::Register(this, this);
    // The texts must be started before SetUpLevel asks for them.
    Localization::Start(langConfigs, Engine::Current()->GetConfig().contentDir);
    // The function captures nothing, so it holds no pointer to this controller. It looks at the
    // current table on each call, and an empty result tells the caller that there is no text for
    // the key.
    TextCanvas::SetTextSource([](const std::string& key) -> std::optional<std::string> {
        if (!Localization::textContents) return std::nullopt;
        auto it = Localization::textContents->find(key);
        if (it == Localization::textContents->end()) return std::nullopt;
        return it->second;
    });
}

void GameController::OnDestroyed() {
    PuzzleHost::Unregister(this);
}

void GameController::OnStart() {
    SetUpLevel();
}

// The steps depend on each other: the level number must be settled before IsComingSoon, the texts
// and the content use it.
void GameController::SetUpLevel() {
    // A scene that brings its own level writes that number to the store first, so the read on the
    // next line gives the same level back and the skip button counts from it.
    if (notInstantiateLevel) Progress::SetCurrentLevel(level);
    level = Progress::CurrentLevel();
    if (IsComingSoon())
        ShowComingSoon();
    else
        ShowLevelTexts();
    // The label holds the pattern and then the result, so the placeholder is gone after this call.
    // A fresh pattern comes with the scene's reload.
    if (levelText) levelText->SetText(FormatLevel(levelText->GetText(), level));
    FillCaptions();
    // Must come before UpdateKeyBalance, which writes numKeys to the store: the field's initial 0
    // would otherwise replace the player's balance.
    numKeys = Prefs::GetNumKeys();
    UpdateKeyBalance();
    if (!notInstantiateLevel && !IsComingSoon()) CreateLevel();
    Localization::FillLanguageMenu(langItems, languages, langKeysText);
    Audio::PlayMusic("main");
    Interstitials::RequestGated();  // every level start is a break where an advertisement may show
}

// Used past the last playable level: the level and question labels give way to the notice and the
// sequel's button, and SetUpLevel creates no level.
void GameController::ShowComingSoon() {
    ShowLabel(levelText, false);
    ShowLabel(questionText, false);
    ShowLabel(comingText, true);
    SetActiveIfSet(part2, true);
}

void GameController::ShowLevelTexts() {
    ShowLabel(comingText, false);
    SetActiveIfSet(part2, false);
    std::vector<std::string> keys = Localization::ReadLines(levelInfoKeyText);
    // Levels count from 1 and keys from 0. With 99 keys, level 100 gives 99 >= 99 and stops here,
    // leaving the scene's own texts in the labels.
    if (level - 1 >= static_cast<int>(keys.size())) {
        Log::Error("puzzle: ", levelInfoKeyText, " has no key for level ", level);
        return;
    }
    const std::string key = Trimmed(keys[level - 1]);
    // Remembered before CreateLevel runs, as a level may move the question; ResetLevel puts it
    // back here.
    if (questionText) questionTextPosition = questionText->Object()->localPosition;
    // One key leads to three parts: 0 the question, 1 the tip, 2 the explanation shown on winning.
    SetLabel(questionText, Localization::GetContent(key, 0));
    SetLabel(hintMessageText, Localization::GetContent(key, 1));
    SetLabel(winMessageText, Localization::GetContent(key, 2));
}

void GameController::FillCaptions() {
    // The table holds the addresses of the handles, so a new caption needs only a new row. Two
    // labels may share a key, as the tip titles do.
    const std::pair<Handle<Label>*, const char*> captions[] = {
        {&languageTitleText, "lan_Title"}, {&musicText, "menu_music"},
        {&soundText, "menu_sound"},        {&rateText, "menu_rate"},
        {&winTitleText, "win_title"},      {&skipTitleText, "skip_skip"},
        {&skipMessageText, "skip_guide"},  {&tipTitleText, "tip_title"},
        {&tipGetTipText, "tip_gettip"},    {&skipGetTipText, "skip_gettip"},
        {&onDeadTipText, "tip_title"},     {&onDeadContinueText, "level_continue"},
    };
    for (const auto& [label, key] : captions) SetLabel(*label, Localization::GetText(key));
}

void GameController::CreateLevel() {
    // The same shift from 1 to 0 as for the keys: level 1 uses levels[0], and a level beyond the
    // list is logged and not created.
    if (level - 1 >= static_cast<int>(levels.size())) {
        Log::Error("puzzle: the scene lists no template for level ", level);
        return;
    }
    // A level that cannot be built (a missing or broken file) is logged by the loader; the screen
    // around it still works, so the player can skip or go back.
    if (!Engine::Current()->Instantiate(levels[level - 1]))
        Log::Error("puzzle: level ", level, " (", levels[level - 1], ") could not be created");
}

void GameController::OnUpdate() {
    if (Input::GetKeyDown("Escape")) Engine::Current()->Quit(0);  // the back key leaves the game
    // Only `completed` stops the ripple; taps still show it while `interactable` is off.
    if (Input::GetMouseButtonDown(0) && !completed) MakeRipple();
    if (screens) screens->FitGrid();
}

// Does nothing without a main camera or a ripple template. The tap is turned from screen to world
// coordinates and placed at z = 0.
void GameController::MakeRipple() {
    Camera* camera = Camera::Main();
    if (!camera || ripple.empty()) return;
    Vec2 world = camera->ScreenToWorld(Input::MousePosition());
    Engine::Current()->Instantiate(ripple, Vec3{world.x, world.y, 0});
}

bool GameController::IsComingSoon() const {
    return Progress::IsComingSoon(level);
}

// --- solving ---

void GameController::OnComplete() {
    // A level may report the answer more than once. Only the first report counts, so there is one
    // sound, one dialog and one analytics event per load.
    if (completed) return;
    completed = true;
    // Input stops at once, though the dialog opens only 1.5 seconds later.
    interactable = false;
    Audio::PlayEffect("right", 1);
    Invoke([this] { ShowWinDialog(); }, WIN_DIALOG_DELAY);
    Analytics::Send("Complete Level", {{"Level", level}});
}

void GameController::ShowWinDialog() {
    if (winDialog) winDialog->Show();
    Audio::PlayEffect("win", 1);
}

// --- keys ---

void GameController::SetNumKeys(int value) {
    numKeys = value;
    UpdateKeyBalance();
}

// Call this after every change to numKeys. It writes first and reads back second; the other way
// round the change would be lost. The label therefore shows the balance as stored.
void GameController::UpdateKeyBalance() {
    Prefs::SetNumKeys(numKeys);
    numKeys = Prefs::GetNumKeys();  // the store brings a balance out of range to its nearer end
    SetLabel(keyBalanceText, std::to_string(numKeys));
}

// Moves only the question label back; the flags, the keys and the level's objects stay as they
// are.
void GameController::ResetLevel() {
    if (questionText) questionText->Object()->localPosition = questionTextPosition;
}

// --- the screen's buttons ---

void GameController::OnReplayClick() {
    SceneFlow::Reload();
    Button::PlayButtonSound();
}

void GameController::OnSkipClick() {
    if (IsComingSoon()) return;
    // On the newest unlocked level skipping goes through the dialog. With level 5 unlocked, a skip
    // on level 5 opens it, while one on level 3 stores 4 and reloads.
    if (Progress::CurrentLevel() == Progress::UnlockedLevel()) {
        if (skipDialog) skipDialog->Show();
    } else {
        // A level solved before is skipped for free.
        Progress::SetCurrentLevel(Progress::CurrentLevel() + 1);
        // The new number must be stored before the reload, because SetUpLevel reads it from the
        // store.
        SceneFlow::Reload();
    }
    Button::PlayButtonSound();
}

// A tip costs at most one key per load of the scene. With 3 keys the first tap leaves 2, and
// further taps show the dialog again for nothing, as usedHint is set. With no keys the dialog
// still opens, and nothing is taken.
void GameController::OnTipClick() {
    if (IsComingSoon()) return;
    // The dialog opens before the key is taken, so it still shows the tip when the last key goes.
    if (tipDialog) tipDialog->Show();
    Button::PlayButtonSound();
    if (numKeys > 0 && !usedHint) {
        numKeys -= 1;
        UpdateKeyBalance();
        usedHint = true;
        Audio::PlayEffect("key", 1);
    }
}

void GameController::OnRateClick() {
    WebPages::OpenStorePage(GameSettings::Get("appStoreId"));
    Button::PlayButtonSound();
}

// Adds one key through UpdateKeyBalance, so the reward is stored at once and obeys the store's
// limits.
void GameController::OnRewardedVideo() {
    numKeys += 1;
    UpdateKeyBalance();
    Audio::PlayEffect("key", 1);
    Toasts::Show("You got a free key", FREE_KEY_TOAST_SECONDS);
}

void GameController::ShowMenuScreen() {
    if (screens) screens->ShowMenuScreen();
    Button::PlayButtonSound();
}

void GameController::HideMenuScreen() {
    if (screens) screens->HideMenuScreen();
    Button::PlayButtonSound();
}

// Puzzle input stays off until HidePromoScreen is called, so whatever closes the screen must call
// it.
void GameController::ShowPromoScreen() {
    if (screens) screens->ShowPromoScreen();
    interactable = false;
}

// The other-games screen's own close control hides it and then calls this.
void GameController::HidePromoScreen() {
    interactable = true;
}

void GameController::PlayOtherGamesClick() {
    ShowPromoScreen();
    Button::PlayButtonSound();
    // The country code is part of the event's name, so each country gives its own event.
    Analytics::Send("Other Games " + Prefs::GetCountryCode());
}

void GameController::PlayPart2() {
    WebPages::OpenStorePage(GameSettings::Get(SEQUEL_STORE_ID_SETTING));
    Button::PlayButtonSound();
    Analytics::Send("Play part 2");
}

// Goes to the home scene, unlike the Escape key, which quits the whole game.
void GameController::CloseGame() {
    SceneFlow::Load(SCENE_HOME);
    Button::PlayButtonSound();
}

void GameController::ShowLevelSelector() {
    if (screens) screens->ShowLevelSelector();
}

void GameController::HideLevelSelector() {
    if (screens) screens->HideLevelSelector();
}

void GameController::OnLanguageSelected() {
    Localization::OnLanguageSelected();
}

// The quoted names are how scene data and named calls reach these members. When renaming a member,
// keep its string, or data using the old name no longer finds it.
DECLARE_COMPONENT(GameController) {
    using G = GameController;
    t.Base<BaseController>();
    t.Static("instance", &G::instance);
    t.Field("completed", &G::completed);
    t.Field("interactable", &G::interactable);
    t.Field("usedHint", &G::usedHint);
    t.Field("level", &G::level);
    t.Field("numKeys", &G::numKeys);
    t.Field("questionTextPosition", &G::questionTextPosition);
    t.Field("levels", &G::levels);
    t.Field("ripple", &G::ripple);
    t.Field("winDialog", &G::winDialog);
    t.Field("tipDialog", &G::tipDialog);
    t.Field("skipDialog", &G::skipDialog);
    t.Field("levelInfoKeyText", &G::levelInfoKeyText);
    t.Field("langKeysText", &G::langKeysText);
    t.Field("comingText", &G::comingText);
    t.Field("questionText", &G::questionText);
    t.Field("winMessageText", &G::winMessageText);
    t.Field("hintMessageText", &G::hintMessageText);
    t.Field("levelText", &G::levelText);
    t.Field("keyBalanceText", &G::keyBalanceText);
    t.Field("languageTitleText", &G::languageTitleText);
    t.Field("musicText", &G::musicText);
    t.Field("soundText", &G::soundText);
    t.Field("rateText", &G::rateText);
    t.Field("winTitleText", &G::winTitleText);
    t.Field("skipTitleText", &G::skipTitleText);
    t.Field("skipMessageText", &G::skipMessageText);
    t.Field("skipGetTipText", &G::skipGetTipText);
    t.Field("tipTitleText", &G::tipTitleText);
    t.Field("tipGetTipText", &G::tipGetTipText);
    t.Field("onDeadTipText", &G::onDeadTipText);
    t.Field("onDeadContinueText", &G::onDeadContinueText);
    t.Field("onDead", &G::onDead);
    t.Field("part2", &G::part2);
    t.Field("langConfigs", &G::langConfigs);
    t.Field("langItems", &G::langItems);
    t.Field("languages", &G::languages);
    t.Field("notInstantiateLevel", &G::notInstantiateLevel);
    t.Field("screens", &G::screens);
    using S = PuzzleScreens;
    // These fields live in PuzzleScreens and are reached through the `screens` handle, so data can
    // name them as if they were the controller's own.
    t.Via("levelSelectorCG", &G::screens, &S::levelSelectorCG);
    t.Via("levelsGrid", &G::screens, &S::levelsGrid);
    t.Via("rootCanvas", &G::screens, &S::rootCanvas);
    t.Via("menuScreen", &G::screens, &S::menuScreen);
    t.Via("promoScreen", &G::screens, &S::promoScreen);
    t.Via("blockClick", &G::screens, &S::blockClick);
    t.Via("screenWidth", &G::screens, &S::screenWidth);
    // Handlers are bound by name, so a new button handler must be listed here as well as declared
    // in the class.
    t.Method("OnComplete", &G::OnComplete);
    t.Method("UpdateKeyBalance", &G::UpdateKeyBalance);
    t.Method("ResetLevel", &G::ResetLevel);
    t.Method("OnReplayClick", &G::OnReplayClick);
    t.Method("OnSkipClick", &G::OnSkipClick);
    t.Method("OnTipClick", &G::OnTipClick);
    t.Method("OnRateClick", &G::OnRateClick);
    t.Method("OnRewardedVideo", &G::OnRewardedVideo);
    t.Method("ShowMenuScreen", &G::ShowMenuScreen);
    t.Method("HideMenuScreen", &G::HideMenuScreen);
    t.Method("ShowPromoScreen", &G::ShowPromoScreen);
    t.Method("HidePromoScreen", &G::HidePromoScreen);
    t.Method("PlayOtherGamesClick", &G::PlayOtherGamesClick);
    t.Method("PlayPart2", &G::PlayPart2);
    t.Method("CloseGame", &G::CloseGame);
    t.Method("ShowLevelSelector", &G::ShowLevelSelector);
    t.Method("HideLevelSelector", &G::HideLevelSelector);
    t.Method("OnLanguageSelected", &G::OnLanguageSelected);
}
