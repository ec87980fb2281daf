// The app-wide services object: created once by the first scene controller (from its `gameMaster`
// template), kept across every scene change and never destroyed. It starts the music and presents
// the toasts and the house advertisement on its own topmost canvas; the screen fader and the game
// configuration sit beside it on the same object, and the app's own delayed tasks belong to it. It
// starts the game configuration's web fetches once per launch, whichever scene the game starts on.
#pragma once

#include <string>

#include "platform/core/Component.h"

class CanvasGroup;
class Label;

class AppServices : public Component {
public:
    std::string music = "main";  // the track that plays while music is on
    Handle<CanvasGroup> toast;   // the toast's panel
    Handle<Label> toastText;
    Handle<GameObject> houseAd;  // our own card, the house advertisement until pictured games are in

    static inline Handle<AppServices> instance;

    void OnCreated() override;
    // Once per launch, in the background: the country lookup and the remote configuration.
    void OnStart() override;
    void OnDestroyed() override;
    void ShowToast(const std::string& text, float seconds);
    void ShowHouseAd();
    void CloseHouseAd();

private:
    TaskId toastHide = 0;
};
