// Lays a list out one frame after it comes on screen, under the loading overlay (the object tagged
// "LoadingOverlay") shown for 0.1 s, so the player never sees the list settle.
#pragma once

#include "platform/core/Component.h"

class EnableVerticalLayoutGroup : public Component {
public:
    static constexpr const char* OVERLAY_TAG = "LoadingOverlay";
    static constexpr float OVERLAY_SECONDS = 0.1f;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetOverlayVisible(bool visible);

    Handle<GameObject> overlay;
};
