// The dialog that closes every solved level: its panel pops in and a banner slides up behind the
// title. Next is the normal way on: it moves to the next level and raises the unlocked level when
// the player has reached a new one. Closing it leaves the level solved, with only the screen's
// own buttons to use.
#pragma once

#include "platform/core/Component.h"

class WinDialog : public Component {
public:
    static constexpr float BANNER_RISE = 700;  // reference pixels
    static constexpr float BANNER_SECONDS = 0.5f;

    Handle<GameObject> content;
    Handle<GameObject> bravo;

    void Show();
    void OnNextClick();
    void Hide();
};
