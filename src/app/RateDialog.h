// The rating prompt: a dimmed screen with a panel that pops in, asking for a store rating. Shared by
// the match's end screen and the puzzle mode. The component sits on the dialog's root object, which
// the scene keeps hidden until Show; `content` is the panel, `overlay` the dimming image behind it.
// Show and Hide only switch visibility and run the animation, so the dialog can be shown again.
#pragma once

#include "platform/core/Component.h"

class Image;

class RateDialog : public Component {
public:
    // Stored setting (content/settings.json): this game's identifier in the app store.
    static constexpr const char* STORE_ID_SETTING = "appStoreId";

    Handle<GameObject> content;
    Handle<Image> overlay;

    void Show();
    void Hide();
    // The rate button: opens this game's store page and stops the end screen asking again. The
    // dialog stays open until the player closes it.
    void RateGame();
    // For buttons that need only the click sound.
    void PlayButton();
};
