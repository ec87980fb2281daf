// The dialog that shows the level's tip. The tip is there when the player has a key or has paid
// for it already in this visit; otherwise the dialog offers a video for a free key instead. It does
// not refresh: after a video it keeps its form until it is opened again, and that opening pays.
#pragma once

#include "platform/core/Component.h"

class TipDialog : public Component {
public:
    Handle<GameObject> content;
    Handle<GameObject> watchAdVideo;
    Handle<GameObject> messageObj;
    Handle<GameObject> blockClick;

    void Show();
    void Hide();
};
