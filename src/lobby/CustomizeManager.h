// The lobby's customization panel: tab pages for the colour, the hat and the match settings. Every
// choice is stored at once and shown at once on the human, on the panel's large preview and, for
// the colour and the number of characters, on the lobby's roster. While the panel is open the
// human stands still.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

class Image;
class Label;
class LobbyController;
class PlayerPreview;
class ScrollRect;
class SharedData;

class CustomizeManager : public Component {
public:
    static constexpr float SELECTED_ALPHA = 0.8f;
    static constexpr float UNSELECTED_ALPHA = 72.0f / 255.0f;
    static constexpr int PREVIEW_TABS = 2;  // the colour and hat pages show the preview
    static constexpr float POP_SECONDS = 0.25f;
    static constexpr float POP_FROM_SCALE = 0.3f;

    Handle<ScrollRect> hatScrollRect;
    Handle<SharedData> sharedData;
    Handle<Image> hatFront;
    Handle<Image> hatBack;
    Handle<GameObject> colorContent;
    Handle<Image> playerMainImage;
    std::vector<Handle<GameObject>> tabs;
    std::vector<Handle<Image>> tabBacks;
    Handle<Label> playerSpeedText;
    Handle<Label> killCooldownText;
    Handle<Label> numPlayerText;
    Handle<GameObject> previewObj;
    Handle<PlayerPreview> playerPreview;
    Handle<LobbyController> lobbyController;
    // The panel's window, popped in when the panel opens; none: no motion.
    Handle<GameObject> window;

    void OnStart() override;
    void OnDestroyed() override;

    void Show();
    void Close();
    void OnTabClick(int index);
    void OnColorClick(int index);
    void OnHatClick(int index);
    void OnChangePlayerSpeed(int delta);
    void OnChangeKillCooldown(int delta);
    void OnChangeNumPlayers(int delta);

    // Each reads the stored setting and writes it, showing it in its text.
    float GetPlayerSpeed() const;
    void SetPlayerSpeed(float speed);
    int GetKillCooldown() const;
    void SetKillCooldown(int seconds);
    int GetNumPlayers() const;
    void SetNumPlayers(int count);

    // "1.25x", "0.5x", "2x": the shortest decimal that reads back, then "x".
    static std::string SpeedText(float speed);
    static std::string CooldownText(int seconds);  // "15s"

    int SelectedTab() const { return selectedTab; }
    bool Built() const { return built; }

private:
    // Once, the first time the panel is active: binds the hat buttons, colours the colour
    // buttons and shows the stored choices.
    void Build();
    void BuildHatButtons();
    void BuildColorButtons();
    SharedData* Tables() const;
    int selectedTab = -1;
    bool built = false;
};
