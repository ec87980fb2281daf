/*
 * Connects the panel's controls to the stored match settings. Clicks arrive as an index or a
 * delta, are checked against the tables or clamped to the limits, saved through APrefs and then
 * passed to the live player, the preview or the lobby where they need to know. Build runs once,
 * from Show or OnStart, whichever comes first, and replays the stored choices through the same
 * handlers that clicks use. Show raises GameState::customizeOpenning, and both Close and
 * destruction lower it.
 */
#include "lobby/CustomizeManager.h"

#include <algorithm>
#include <charconv>

#include "app/GameState.h"
#include "app/SharedData.h"
#include "characters/Player.h"
#include "characters/PlayerPreview.h"
#include "lobby/LobbyController.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "roster/APrefs.h"
#include "roster/MatchSettings.h"

namespace {

void SetText(const Handle<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetAlpha(Image* image, bool selected) {
    if (image)
        image->SetAlpha(selected ? CustomizeManager::SELECTED_ALPHA : CustomizeManager::UNSELECTED_ALPHA);
}

}  // namespace

// The tables set on the panel win over the shared instance. The result can be null: Build and the
// click handlers test it, while the two button builders rely on Build having done so.
SharedData* CustomizeManager::Tables() const {
    return sharedData ? sharedData.Get() : SharedData::instance.Get();
}

void CustomizeManager::OnStart() {
    // Show may already have built the panel; building again would add a second listener to each
    // hat button.
    if (!built) Build();
}

void CustomizeManager::OnDestroyed() {
    // The lobby may end while the panel is open (a scene change that does not come through Close);
    // the next scene's human must not stay frozen.
    GameState::customizeOpenning = false;
}

void CustomizeManager::Build() {
    // Set before the work starts, so a build that stops for lack of tables is not tried again by a
    // later Show.
    built = true;
    // A preview made from its template keeps its images inside it, out of the scene's reach.
    if (playerPreview) {
        // Only empty references are filled in, so images assigned in the level stay as they are.
        if (!hatFront) hatFront = playerPreview->hatFront;
        if (!hatBack) hatBack = playerPreview->hatBack;
        if (!playerMainImage) playerMainImage = playerPreview->playerMainImage;
        if (!playerPreview->sharedData) playerPreview->sharedData = Tables();
    }
    SharedData* tables = Tables();
    if (!tables) {
        Log::Error("customize panel: the scene has no SharedData; the panel shows nothing");
        return;
    }
    BuildHatButtons();
    BuildColorButtons();
    OnTabClick(0);
    // Going through the click handlers means that building also saves the choice, dresses the
    // player and the preview, and tells the lobby about the colour.
    OnColorClick(MatchSettings::ColorIndex(static_cast<int>(tables->materials.size())));
    OnHatClick(MatchSettings::HatIndex(static_cast<int>(tables->hats.size())));
    // Writing the stored values back fills the texts (and puts a value from outside its range
    // back inside it).
    SetKillCooldown(GetKillCooldown());
    SetPlayerSpeed(GetPlayerSpeed());
    SetNumPlayers(GetNumPlayers());
}

void CustomizeManager::BuildHatButtons() {
    const SharedData* tables = Tables();
    GameObject* content =
        hatScrollRect && hatScrollRect->content ? hatScrollRect->content->Object() : nullptr;
    if (!content) {
        Log::Error("customize panel: the hat scroll view has no content");
        return;
    }
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        GameObject* item = content->Child(i);
        // Buttons and hats are paired by position: with 12 buttons and 10 hats, buttons 10 and 11
        // are hidden. Hats beyond the last button get no button here.
        if (i >= tables->hats.size()) {
            Log::Warn("customize panel: hat button ", i, " has no hat in the table; hidden");
            item->SetActive(false);
            continue;
        }
        GameObject* pictureObject = item->Child(0);
        if (Image* picture = pictureObject ? pictureObject->GetComponent<Image>() : nullptr) {
            picture->SetSprite(tables->hats[i].sprite);
            // Sized only when there is a sprite to take the size from.
            if (picture->sprite) picture->SetNativeSize();
            picture->SetEnabled(i != 0);  // the no-hat button shows no picture
        }
        if (Button* button = item->GetComponent<Button>()) {
            // The listener holds a handle and tests it, so a click that comes after the panel is
            // gone does nothing. The index is copied, which gives each button its own number.
            Handle<CustomizeManager> self = this;
            int index = static_cast<int>(i);
            button->onClick.AddListener([self, index] {
                if (self) self->OnHatClick(index);
            });
        }
    }
}

// Only paints the swatches from the materials; unlike the hat buttons, these get no click listener
// here.
void CustomizeManager::BuildColorButtons() {
    const SharedData* tables = Tables();
    if (!colorContent) return;
    for (size_t j = 0; j < colorContent->ChildCount(); ++j) {
        Image* swatch = colorContent->Child(j)->GetComponent<Image>();
        // A child without an image is skipped but still uses up its index, so the later swatches
        // stay paired with their materials.
        if (!swatch) continue;
        // An empty entry in the table hides its button just as a missing one does.
        if (j >= tables->materials.size() || !tables->materials[j]) {
            Log::Warn("customize panel: colour button ", j, " has no colour in the table; hidden");
            colorContent->Child(j)->SetActive(false);
            continue;
        }
        Color c = tables->materials[j]->GetColor(Material::MAIN_COLOR);
        // The material supplies the colour alone; the swatch keeps its own transparency.
        c.a = swatch->color.a;
        swatch->SetColor(c);
    }
}

void CustomizeManager::Show() {
    if (!Object()) return;
    Object()->SetActive(true);
    if (!built) Build();  // before the first frame it is seen, not one frame later
    GameState::customizeOpenning = true;
    if (Player::instance) Player::instance->NeedIdle();  // it finishes its step, then stands
    if (window) {
        // The small scale is set again on each Show, so the pop starts from the same size even if
        // Close cut the last one short. OutBack overshoots full size a little before it settles.
        window->localScale = {POP_FROM_SCALE, POP_FROM_SCALE, 1};
        DoScale(window.Get(), 1.0f, POP_SECONDS).SetEase(Ease::OutBack);
    }
}

void CustomizeManager::Close() {
    // The panel is hidden, not destroyed, so built stays true and the next Show reuses the buttons
    // and listeners.
    if (Object()) Object()->SetActive(false);
    GameState::customizeOpenning = false;
}

// Tabs and their backs are matched by index in two separate lists, which may differ in length. An
// index that fits no tab hides them all.
void CustomizeManager::OnTabClick(int index) {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]) tabs[i]->SetActive(static_cast<int>(i) == index);
    for (size_t i = 0; i < tabBacks.size(); ++i) SetAlpha(tabBacks[i].Get(), static_cast<int>(i) == index);
    // The preview is shared by the tabs numbered below PREVIEW_TABS and hidden on the rest.
    if (previewObj) previewObj->SetActive(index < PREVIEW_TABS);
    selectedTab = index;
}

void CustomizeManager::OnColorClick(int index) {
    const SharedData* tables = Tables();
    // A bad index is refused before anything is saved, so the stored colour, the player and the
    // preview keep agreeing.
    if (!tables || index < 0 || index >= static_cast<int>(tables->materials.size())) {
        Log::Warn("customize panel: there is no colour ", index);
        return;
    }
    // Stored before the lobby is called, because OnPlayerColorChanged is not given the new index.
    APrefs::SetColorIndex(index);
    if (Player::instance) Player::instance->SetColor(index);
    if (playerPreview) playerPreview->SetColor(index);
    if (lobbyController) lobbyController->OnPlayerColorChanged();
}

void CustomizeManager::OnHatClick(int index) {
    const SharedData* tables = Tables();
    if (!tables || index < 0 || index >= static_cast<int>(tables->hats.size())) {
        Log::Warn("customize panel: there is no hat ", index);
        return;
    }
    GameObject* content =
        hatScrollRect && hatScrollRect->content ? hatScrollRect->content->Object() : nullptr;
    // Without a content object the loop ends at once and only the highlight is lost; the hat is
    // still saved and put on.
    for (size_t i = 0; content && i < content->ChildCount(); ++i)
        SetAlpha(content->Child(i)->GetComponent<Image>(), static_cast<int>(i) == index);
    // Both go first: the preview shows only the one the new hat needs.
    if (hatFront) hatFront->SetEnabled(false);
    if (hatBack) hatBack->SetEnabled(false);
    APrefs::SetHatIndex(index);
    if (Player::instance) Player::instance->SetHat(index);
    if (playerPreview) playerPreview->SetHat(index);
}

void CustomizeManager::OnChangePlayerSpeed(int delta) {
    // delta counts steps, not units: -1 lowers the speed by one SPEED_STEP. At a limit the clamp
    // gives the limit again, which is simply saved once more.
    SetPlayerSpeed(std::clamp(GetPlayerSpeed() + MatchSettings::SPEED_STEP * static_cast<float>(delta),
                              MatchSettings::MIN_SPEED, MatchSettings::MAX_SPEED));
    // The live player gets the value read back from the settings, so it runs at the speed that is
    // stored.
    if (Player::instance) Player::instance->speedCoef = GetPlayerSpeed();
}

void CustomizeManager::OnChangeKillCooldown(int delta) {
    // The new cooldown is only saved and shown; unlike the speed, it is not handed to the player
    // here.
    SetKillCooldown(std::clamp(GetKillCooldown() + MatchSettings::COOLDOWN_STEP * delta,
                               MatchSettings::MIN_COOLDOWN, MatchSettings::MAX_COOLDOWN));
}

void CustomizeManager::OnChangeNumPlayers(int delta) {
    int stored = GetNumPlayers();
    int n = std::clamp(stored + delta, MatchSettings::MIN_PLAYERS, MatchSettings::MAX_PLAYERS);
    if (n == stored) return;  // at a limit the roster stays as it is
    // The count is saved before the lobby hears of the change, so a lobby that reads the setting
    // finds the new number.
    SetNumPlayers(n);
    if (lobbyController) lobbyController->OnNumPlayersChanged(delta);
}

float CustomizeManager::GetPlayerSpeed() const {
    return MatchSettings::PlayerSpeed();
}

// Saves and shows the value without a range check of its own; OnChangePlayerSpeed clamps before it
// calls.
void CustomizeManager::SetPlayerSpeed(float speed) {
    APrefs::SetPlayerSpeed(speed);
    SetText(playerSpeedText, SpeedText(speed));
}

int CustomizeManager::GetKillCooldown() const {
    return MatchSettings::KillCooldown();
}

void CustomizeManager::SetKillCooldown(int seconds) {
    APrefs::SetKillCooldown(seconds);
    SetText(killCooldownText, CooldownText(seconds));
}

int CustomizeManager::GetNumPlayers() const {
    return MatchSettings::NumPlayers();
}

// Changes the stored count and its text only. The lobby is told by OnChangeNumPlayers, so Build
// can write the count back without changing the roster.
void CustomizeManager::SetNumPlayers(int count) {
    APrefs::SetNumPlayers(count);
    SetText(numPlayerText, std::to_string(count));
}

std::string CustomizeManager::SpeedText(float speed) {
    char buffer[32];
    // Writes the shortest digits that read back as the same float, whatever the locale: 1.0
    // becomes "1x" and 1.25 becomes "1.25x". No terminator is written, so the string is cut at the
    // returned end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, speed);
    if (ec != std::errc()) return "?x";
    return std::string(buffer, end) + "x";
}

std::string CustomizeManager::CooldownText(int seconds) {
    return std::to_string(seconds) + "s";
}

DECLARE_COMPONENT(CustomizeManager) {
    t.Base<Component>();
    t.Field("hatScrollRect", &CustomizeManager::hatScrollRect);
    t.Field("sharedData", &CustomizeManager::sharedData);
    t.Field("hatFront", &CustomizeManager::hatFront);
    t.Field("hatBack", &CustomizeManager::hatBack);
    t.Field("colorContent", &CustomizeManager::colorContent);
    t.Field("playerMainImage", &CustomizeManager::playerMainImage);
    t.Field("tabs", &CustomizeManager::tabs);
    t.Field("tabBacks", &CustomizeManager::tabBacks);
    t.Field("playerSpeedText", &CustomizeManager::playerSpeedText);
    t.Field("killCooldownText", &CustomizeManager::killCooldownText);
    t.Field("numPlayerText", &CustomizeManager::numPlayerText);
    t.Field("previewObj", &CustomizeManager::previewObj);
    t.Field("playerPreview", &CustomizeManager::playerPreview);
    t.Field("lobbyController", &CustomizeManager::lobbyController);
    t.Field("window", &CustomizeManager::window);
    // These go through the setters, so a write by name also saves the setting and refreshes its
    // text.
    t.Property("PlayerSpeed", &CustomizeManager::GetPlayerSpeed, &CustomizeManager::SetPlayerSpeed);
    t.Property("KillCooldown", &CustomizeManager::GetKillCooldown, &CustomizeManager::SetKillCooldown);
    t.Property("NumPlayers", &CustomizeManager::GetNumPlayers, &CustomizeManager::SetNumPlayers);
    // Registered with a getter alone; the tab changes through OnTabClick, which also updates the
    // tabs, their backs and the preview.
    t.Property("selectedTab", &CustomizeManager::SelectedTab);
    t.Method("Show", &CustomizeManager::Show);
    t.Method("Close", &CustomizeManager::Close);
    t.Method("OnTabClick", &CustomizeManager::OnTabClick);
    t.Method("OnColorClick", &CustomizeManager::OnColorClick);
    t.Method("OnHatClick", &CustomizeManager::OnHatClick);
    t.Method("OnChangePlayerSpeed", &CustomizeManager::OnChangePlayerSpeed);
    t.Method("OnChangeKillCooldown", &CustomizeManager::OnChangeKillCooldown);
    t.Method("OnChangeNumPlayers", &CustomizeManager::OnChangeNumPlayers);
}
