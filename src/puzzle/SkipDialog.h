// The dialog that sells a skip of the furthest unlocked level for two keys. While it is open it
// looks at the balance five times a second: below two keys it offers a video for a free key, from
// two keys on it offers the paid skip, so a key won from a video turns it into its pay form.
#pragma once

#include "platform/core/Component.h"

class SkipDialog : public Component {
public:
    static constexpr int SKIP_PRICE = 2;  // keys
    static constexpr float REFRESH_SECONDS = 0.2f;

    Handle<GameObject> content;
    Handle<GameObject> watchAdButton;
    Handle<GameObject> skipButton;
    Handle<GameObject> blockClick;

    void Show();
    void IUpdate();
    void Hide();
    void OnSkipClick();

private:
    TaskId refresh = 0;
};
